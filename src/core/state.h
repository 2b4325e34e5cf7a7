// The hero's record `tmy` (what the save file holds) and the transient battle fields.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "base/types.h"

namespace sol {

constexpr int kItems = 513;  // item_count[0..512]; only 0..511 are ever listed or drawn
constexpr int kLand = 513;   // land[0..512]; only 1..500 are reachable
constexpr int kJobLv = 101;  // job_lv[0..100]; only 0..50 are saved, 0..27 used
constexpr int kSavedJobLv = 51;
constexpr int kRoad = 500;

struct Tmy {
    std::string player_name;
    i32 job = 0;
    i32 reserved_a = 0;  // no meaning: kept through new games, saved as read
    i32 lv = 0, max_hp = 0, max_mp = 0, hp = 0, mp = 0, exp = 0, gold = 0;
    i32 distance = 0, boss_stage = 0, stones = 0;
    i32 magic_learned = 0, extra_learned = 0;
    std::array<i32, kItems> item_count{};
    std::array<i32, kLand> land{};
    std::array<i32, kJobLv> job_lv{};
    i32 point = 0, reserved_b = 0;
    i32 str = 0, vit = 0, sword_skill = 0, magic_skill = 0, seal = 0;
    i32 combo = 0, combo_capped = 0, food = 0, food_max = 0, story_stage = 0;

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
    std::string Tmy::*text;  // the one text field; else nullptr and a field of numbers:
    i32* (*first)(Tmy&);     // its entry 0
    int size;                // the entries it holds: 1 for a single number
    int saved;               // the entries my.dat holds, from entry 0
};
extern const std::array<TmyField, 30> kTmyFields;

// Not saved; all zero or empty when the program starts.
struct Transient {
    std::string enemy_name;  // with enemy_lv and enemy_hp: the current enemy's tenemy record
    i32 enemy_lv = 0, enemy_hp = 0, enemy_kind = 0;
    bool in_battle = false;
    i32 brain = 0;          // 0 none, 1 "[F.Brain]" (x1.5), 2 "[F.B.x2!]" (x2)
    i32 pending_event = 0;  // an event on the road that waits for the sword
    i32 selected_item = 0, offer_item = 0, offer_grade = 0;
    i32 type_pos = 0, title_phase = 0, title_tick = 0;

    bool operator==(const Transient&) const = default;
};

// The scene the story window plays: not part of the record and not saved.
constexpr int kStoryPairs = 513;
struct StoryScene {
    i32 number = 0;  // the scene read last, 1..21
    // the pairs (command, argument) read from dat/story{number}.dat; empty past its end
    std::array<std::array<std::string, 2>, kStoryPairs> script;
    i32 story_line = 0;  // the pair being played; 0 whenever the window is closed
    i32 staff_tick = 0;  // ticks of the staff roll since it started
    bool ended = false;  // the window has closed during this pass over the script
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
