// The hero's record `tmy` (what the save file holds) and the transient battle fields.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/types.h"

namespace sol {

constexpr int kItems = 513;  // item_count[0..512]; only 0..511 are ever listed or drawn
constexpr int kLand = 513;   // land[0..512]; only 1..500 are reachable
constexpr int kJobLv = 101;  // job_lv[0..100]; only 0..50 are saved, 0..27 used
constexpr int kSavedJobLv = 51;
constexpr int kRoad = 500;

// The jobs of job_lv and Tmy::job, by their index in job_names (the save keeps the number).
struct Job {
    enum : i32 {
        farmer = 0,   // 農夫, the starting job, which no button of the rebirth box offers
        knight,       // ナイト
        sister,       // シスター
        thief,        // 盗賊
        fighter,      // 拳法家
        wizardry,     // ウィザードリィ
        wild_child,   // 野生児
        arthur,       // アーサー
        angel,        // エンジェル
        shadow,       // 影
        fist_master,  // 拳を極めし者
        necromancer,  // ﾈｸﾛﾏﾝｻｰ
        tora,         // ＴＯＲＡ
        solberion,    // ソルベリオン
        hunter,       // ハンター
        dark_knight,  // 暗黒剣士
        reaper,       // 死神
        sid,          // シド
        vomact,       // VOMACT
        samurai,      // 侍
        squire,       // 従者
        prospector,   // 山師
        yamanba,      // 山姥
        devil,        // 悪魔
        m_heir,       // Ｍ法継承者
        oni,          // 鬼
        lady,         // ＜レイディ＞
        kogal,        // コギャル
        last = kogal,
    };
};

// A field of `size` numbers that counts the chances it has been given to change: every
// access that could write (a non-const index, data(), fill, an assignment) moves `changes`
// on, so what is worked out from the numbers (which item buttons show) is worked out again
// only after one, without comparing them all. Reads through a const record move nothing.
template <std::size_t N>
class Entries {
  public:
    Entries() = default;
    Entries(const Entries& o) : a_(o.a_) {}
    Entries& operator=(const Entries& o) {
        a_ = o.a_;
        ++changes_;
        return *this;
    }

    i32& operator[](std::size_t i) {
        ++changes_;
        return a_[i];
    }
    const i32& operator[](std::size_t i) const { return a_[i]; }
    i32* data() {
        ++changes_;
        return a_.data();
    }
    const i32* data() const { return a_.data(); }
    void fill(i32 v) {
        ++changes_;
        a_.fill(v);
    }
    static constexpr std::size_t size() { return N; }
    const i32* begin() const { return a_.data(); }
    const i32* end() const { return a_.data() + N; }
    const std::array<i32, N>& values() const { return a_; }
    std::uint64_t changes() const { return changes_; }

    // equal when the numbers are: how often they were touched is no part of them
    bool operator==(const Entries& o) const { return a_ == o.a_; }

  private:
    std::array<i32, N> a_{};
    std::uint64_t changes_ = 0;
};

// The hero's record, in the order my.dat holds it. It is the one list of its fields: the
// members of Tmy and the rows of kTmyFields are both written from it, so a field added here
// is saved, loaded, recorded and reachable by the replay driver's set, expect and print.
//   TEXT(name)               the one text field, the hero's name
//   NUM(name)                a single number
//   NUMS(name, size, saved)  entries 0..size-1, of which my.dat holds 0..saved-1
#define SOL_TMY_FIELDS(TEXT, NUM, NUMS)                                     \
    TEXT(player_name)                                                       \
    NUM(reserved_a) /* no meaning: kept through new games, saved as read */ \
    NUM(lv)                                                                 \
    NUM(max_hp)                                                             \
    NUM(max_mp)                                                             \
    NUM(hp)                                                                 \
    NUM(mp)                                                                 \
    NUM(exp)                                                                \
    NUM(gold)                                                               \
    NUM(distance)                                                           \
    NUM(boss_stage)                                                         \
    NUMS(item_count, kItems, kItems)                                        \
    NUMS(land, kLand, kLand)                                                \
    NUM(job) /* a Job */                                                    \
    NUM(stones)                                                             \
    NUM(magic_learned)                                                      \
    NUM(extra_learned)                                                      \
    NUMS(job_lv, kJobLv, kSavedJobLv)                                       \
    NUM(point)                                                              \
    NUM(reserved_b)                                                         \
    NUM(str)                                                                \
    NUM(vit)                                                                \
    NUM(sword_skill)                                                        \
    NUM(magic_skill)                                                        \
    NUM(seal)                                                               \
    NUM(combo)                                                              \
    NUM(combo_capped)                                                       \
    NUM(food)                                                               \
    NUM(food_max)                                                           \
    NUM(story_stage) /* the scenes seen, 0..kScenes */

struct Tmy {
#define SOL_TEXT(n) std::string n;
#define SOL_NUM(n) i32 n = 0;
#define SOL_NUMS(n, size, saved) Entries<size> n{};
    SOL_TMY_FIELDS(SOL_TEXT, SOL_NUM, SOL_NUMS)
#undef SOL_TEXT
#undef SOL_NUM
#undef SOL_NUMS

    bool operator==(const Tmy&) const = default;
};

// The hero is sent `metres` back down the road, but never behind its first metre.
inline void send_back(Tmy& m, i32 metres) {
    m.distance -= metres;
    if (m.distance < 1) m.distance = 1;
}

// The fields of the hero's record by name, in the order my.dat holds them: the name, then
// the numbers. A field of more than one entry is named with an index, as in land[27].
struct TmyField {
    std::string_view name;
    std::string Tmy::*text;          // the one text field; else nullptr and a field of numbers:
    i32* (*first)(Tmy&);             // its entry 0
    int size;                        // the entries it holds: 1 for a single number
    int saved;                       // the entries my.dat holds, from entry 0
    const i32* (*read)(const Tmy&);  // entry 0 for reading, which marks no change
};
#define SOL_ONE(...) +1
inline constexpr std::size_t kTmyFieldCount = 0 SOL_TMY_FIELDS(SOL_ONE, SOL_ONE, SOL_ONE);
#undef SOL_ONE
extern const std::array<TmyField, kTmyFieldCount> kTmyFields;
// The numbers my.dat holds, every field's saved entries together.
#define SOL_NONE(...)
#define SOL_ONE(...) +1
#define SOL_SAVED(n, size, saved) +(saved)
inline constexpr std::size_t kTmySavedNumbers = 0 SOL_TMY_FIELDS(SOL_NONE, SOL_ONE, SOL_SAVED);
#undef SOL_NONE
#undef SOL_ONE
#undef SOL_SAVED

// What waits on the road for the sword (Transient::pending_event); none is 0.
struct Pending {
    enum : i32 {
        none = 0,
        trap,           // 1 トラップ: struck, it is disarmed; walked past, it takes HP
        strange_trap,   // 2 変なトラップ: struck, disarmed; walked past, it takes max HP
        box,            // 3 不思議な箱: struck, it opens; walking on leaves it
        mine,           // 4 地雷: struck or walked past, it goes off
        thorns,         // 5 いばら: the first blow only shows them again; they hold the hero
        thorns_struck,  // 6 いばら once struck: the next blow clears them
        traveller,      // 7 a traveller's offer stands (the yes/no box is up)
        warrior,        // 8 a warrior's challenge stands (the yes/no box is up)
    };
};

// Not saved; all zero or empty when the program starts. The one list of them: the members of
// Transient and the rows of kTransientFields (which the replay driver reads) are both written
// from it.
//   F(type, name)
#define SOL_TRANSIENT_FIELDS(F)                                                             \
    F(std::string, enemy_name) /* with enemy_lv and enemy_hp: the current enemy's record */ \
    F(i32, enemy_lv)                                                                        \
    F(i32, enemy_hp)                                                                        \
    F(i32, enemy_kind)                                                                      \
    F(bool, in_battle)                                                                      \
    F(i32, brain)         /* 0 none, 1 "[F.Brain]" (x1.5), 2 "[F.B.x2!]" (x2) */            \
    F(i32, pending_event) /* a Pending: an event on the road that waits for the sword */    \
    F(i32, selected_item)                                                                   \
    F(i32, offer_item)                                                                      \
    F(i32, offer_grade)                                                                     \
    F(i32, type_pos)                                                                        \
    F(i32, title_phase)                                                                     \
    F(i32, title_tick)

struct Transient {
#define SOL_FIELD(type, n) type n{};
    SOL_TRANSIENT_FIELDS(SOL_FIELD)
#undef SOL_FIELD

    bool operator==(const Transient&) const = default;
};

// The transient fields by name, as the replay driver sets and reads them.
struct TransientField {
    std::string_view name;
    std::variant<i32 Transient::*, bool Transient::*, std::string Transient::*> member;
};
#define SOL_ONE(...) +1
inline constexpr std::size_t kTransientFieldCount = 0 SOL_TRANSIENT_FIELDS(SOL_ONE);
#undef SOL_ONE
extern const std::array<TransientField, kTransientFieldCount> kTransientFields;

// The scene the story window plays: not part of the record and not saved.
constexpr int kStoryPairs = 513;
constexpr i32 kScenes = 21;  // the story's scenes, dat/story1.dat .. dat/story21.dat
struct StoryScene {
    i32 number = 0;  // the scene read last, 1..kScenes
    // the pairs (command, argument) read from dat/story{number}.dat; empty past its end
    std::array<std::array<std::string, 2>, kStoryPairs> script;
    i32 story_line = 0;  // the pair being played; 0 whenever the window is closed
    i32 staff_tick = 0;  // ticks of the staff roll since it started
    bool ended = false;  // the window has closed during this pass over the script

    bool operator==(const StoryScene&) const = default;
};

// Game numbers wrap as signed 32-bit values (the build uses -fwrapv); these spell it out
// where an intermediate could otherwise be computed wider.
constexpr i32 wrap(std::int64_t v) {
    return static_cast<i32>(static_cast<std::uint32_t>(v));
}
// Integer division of the game: truncates toward zero; never traps.
constexpr i32 div(i32 a, i32 b) {
    if (b == 0) return 0;
    if (b == -1) return wrap(-static_cast<std::int64_t>(a));
    return a / b;
}

}  // namespace sol
