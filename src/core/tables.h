// The nine data tables read from dat/ at start-up. Nothing writes to them afterwards,
// except that every status refresh names job 27 "コギャル".
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "base/words.h"

namespace sol {

constexpr int kTable = 256;

struct TItem {
    std::string name;   // empty: an empty slot, skipped by draws and lists
    std::string about;  // kept, shown nowhere
    i32 kind = 0;       // an ItemKind, or within one of the KindRanges below
    i32 value = 0;
};

// What an item does when used, by its kind (item.dat keeps the numbers).
struct ItemKind {
    enum : i32 {
        food = 0,
        hp_medicine = 1,
        mp_medicine = 2,
        cure = 3,
        seed = 4,   // sown on lawless land
        water = 5,  // watered on a sown field: the harvest
        experience = 6,
        way_back = 7,
        max_hp = 10,  // 10..17 raise a field of the record (the boosts)
        max_mp = 11,
        attack = 12,
        defence = 13,
        money = 14,
        stones = 15,
        points = 16,
        food_store = 17,
        strike = 51,  // 51..54 hit the enemy: battle items
        drain = 52,
        cursed_strike = 53,
        fixed_strike = 54,
    };
};

// The kinds of item the game draws from and sorts its items by, from first to last.
struct KindRange {
    i32 first, last;
    constexpr bool holds(i32 kind) const { return kind >= first && kind <= last; }
};
inline constexpr KindRange kDroppedKinds{ItemKind::food, ItemKind::food};  // an enemy's drop
inline constexpr KindRange kOfferKinds{INT32_MIN, ItemKind::defence};      // traveller, warrior
// Found on the road, listed under アイテム and used up by a use: the battle items included.
inline constexpr KindRange kOrdinaryKinds{INT32_MIN, 99};
inline constexpr KindRange kBattleKinds{50, 99};                 // used in battle only
inline constexpr KindRange kRareKinds{100, 199};                 // レアITEM
inline constexpr KindRange kPhantomKinds{200, 299};              // 幻ITEM, from a Master swamp
inline constexpr KindRange kSuperPhantomKinds{300, 399};         // 超幻ITEM
inline constexpr KindRange kMadKinds{400, 499};                  // 狂ITEM
inline constexpr KindRange kHarvestKinds{ItemKind::max_hp, 19};  // a watered field's harvest

// An ordinary item: listed by アイテム, used up by a use.
constexpr bool is_ordinary(i32 kind) {
    return kind <= kOrdinaryKinds.last;
}
// Every kind above the ordinary ones is listed by レアITEM and kept when used.
constexpr bool is_rare(i32 kind) {
    return !is_ordinary(kind);
}
constexpr bool is_battle_item(i32 kind) {
    return kBattleKinds.holds(kind);
}

using TextTable = std::array<std::string, kTable>;

struct Tables {
    TextTable enemy_names, inn_names, rank_names, random_names, sword_names, magic_names,
        staff_lines, job_names;
    std::array<TItem, 513> item_table;
};

// The eight text tables by name, in the order of their files in kTableFiles.
struct TextTableName {
    std::string_view name;
    TextTable Tables::*table;
};
inline constexpr std::array<TextTableName, 8> kTextTables = {{
    {"enemy_names", &Tables::enemy_names},
    {"inn_names", &Tables::inn_names},
    {"rank_names", &Tables::rank_names},
    {"random_names", &Tables::random_names},
    {"sword_names", &Tables::sword_names},
    {"magic_names", &Tables::magic_names},
    {"staff_lines", &Tables::staff_lines},
    {"job_names", &Tables::job_names},
}};

// The text of no entry (constant-initialised: reading it costs no guard).
inline const std::string kNoEntry;
// Entry i of a text table; an empty text for an index outside the table.
inline const std::string& entry(const TextTable& table, i32 i) {
    return i >= 0 && i < kTable ? table[std::size_t(i)] : kNoEntry;
}

// Whether an item 0..511 with a name has a kind from lo to hi.
bool any_item_of_kind(const Tables& t, i32 lo, i32 hi);
inline bool any_item_of_kind(const Tables& t, KindRange r) {
    return any_item_of_kind(t, r.first, r.last);
}

// One table file in the order start-up reads them.
struct TableFile {
    const char* file;
    int lines;  // entries read (item.dat: records)
};
extern const std::array<TableFile, 9> kTableFiles;

class Reader;
// Reads table file f (an index into kTableFiles) from r into its table.
void read_table(Tables& t, std::size_t f, Reader& r);

// Reads the nine tables from `dat` in order. A missing file or a bad number throws
// LoadError; the tables after it stay empty.
void load_tables(Tables& t, const std::filesystem::path& dat);

// What the draws over the tables need; empty when the tables can run the game, else one
// message per missing thing, each naming its file. A staff roll without "end" is no such
// thing: the roll closes the story window where its table ends.
std::vector<std::string> check_tables(const Tables& t, const Words* words = nullptr);

}  // namespace sol
