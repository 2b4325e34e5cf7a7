// Writes the starting save dat/my.dat into a game folder that has none: a hero as after
// NEW GAME, so that a first start finds a save to CONTINUE. An existing save is never touched.
// With a second folder, the starting save is written there instead (for the installed data).
#include <filesystem>
#include <iostream>

#include "core/headless.h"
#include "core/new_game.h"
#include "session/save.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: solberion-newsave GAME_DIR [SAVE_DIR]\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The starting hero is always the same one: name 66 of sp.txt, ダイチ.
    sol::ScriptedRandom rng;
    rng.script(66);
    sol::NullScreen screen;
    sol::NullAudio audio;
    sol::Game g(rng, screen, audio, root);
    if (argc == 3) g.slot.folder = argv[2];
    std::error_code ec;
    if (std::filesystem::exists(g.save_file(), ec)) return 0;
    try {
        sol::load_tables(g.tables, root / "dat");
    } catch (const std::exception& e) {
        // the game itself reports missing tables at start-up; no save is made without them
        std::cerr << "solberion-newsave: no starting save: " << e.what() << "\n";
        return 0;
    }
    sol::new_game(g);
    return sol::save_game(g) ? 0 : 1;
}
