// ui_game_folder GAME_DIR TO: a game folder to run the window in (the benchmark uses it).
#include <cstdio>

#include "small_game.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_DIR TO\n", argv[0]);
        return 2;
    }
    const bool small = sol::test::make_game_folder(argv[1], argv[2]);
    std::printf("%s\n", small ? "small tables" : "built tables");
    return 0;
}
