// The nine data tables read from dat/ at start-up. Nothing writes to them afterwards,
// except that every status refresh names job 27 "コギャル".
#pragma once
#include <array>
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
    i32 kind = 0;       // <=49 ordinary, 50..99 battle, 100..199 rare, 200..499 special rares
    i32 value = 0;
};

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

// Entry i of a text table; an empty text for an index outside the table.
inline const std::string& entry(const TextTable& table, i32 i) {
    static const std::string empty;
    return i >= 0 && i < kTable ? table[std::size_t(i)] : empty;
}

// Whether an item 0..511 with a name has a kind from lo to hi.
bool any_item_of_kind(const Tables& t, i32 lo, i32 hi);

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
