// A game folder the window can start in: the built game's dat/ and cg/, with the small test
// tables written in when the built tables cannot run the game yet.
#pragma once
#include <filesystem>

#include "core/tables.h"
#include "fixture.h"
#include "folder_fixture.h"

namespace sol::test {

inline bool tables_usable(const std::filesystem::path& dat) {
    Tables t;
    try {
        load_tables(t, dat);
    } catch (...) {
        return false;
    }
    return check_tables(t).empty();
}

inline void write_small_tables(const std::filesystem::path& dat) {
    Tables t;
    fill_small_tables(t);
    std::filesystem::create_directories(dat);
    write_table_files(t, dat);
}

// Copies dat/ and cg/ of `game` into `to`; the small tables go in when the copied ones
// cannot run the game. Returns whether the small tables were needed.
inline bool make_game_folder(const std::filesystem::path& game, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const char* sub : {"dat", "cg"}) {
        fs::create_directories(to / sub);
        if (fs::exists(game / sub))
            fs::copy(game / sub, to / sub,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    if (tables_usable(to / "dat")) return false;
    write_small_tables(to / "dat");
    return true;
}

}  // namespace sol::test
