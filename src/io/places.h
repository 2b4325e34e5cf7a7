// Where the game reads its content and keeps its save. A game folder with dat/ beside the
// executable keeps everything there, as it always has: dat/my.dat and 投稿.txt (when dat/
// cannot be written, start-up says so and offers to quit or to play without saving). An
// installed game (no dat/ beside the executable) reads its content from the installed data
// folder and never writes into it; its save and ranking file live in the player's own data
// folder ($XDG_DATA_HOME/solberion, by default ~/.local/share/solberion).
#pragma once
#include <filesystem>
#include <string>

namespace sol {

// The installed data folder as seen from the folder of the installed executables
// (games/ and share/solberion/ under one prefix).
constexpr const char* kDataFromExecutable = "../share/solberion";

struct Places {
    std::filesystem::path root;   // holds dat/ and cg/
    std::filesystem::path saves;  // holds my.dat and 投稿.txt; empty: the game folder itself
    // why an installed game has no place for its save (no absolute HOME), or empty; the
    // game then stops
    std::string fault;
};

constexpr const char* kNoHome =
    "ホームフォルダがわからないため、セーブを置く場所がありません。HOME を絶対パスにしてください";

// The places for a game whose executable (or --root) is `folder`. `xdg_data_home` and
// `home` are the environment's values (nullptr when unset).
Places find_places(const std::filesystem::path& folder, const char* xdg_data_home,
                   const char* home);
// The same, from this process's environment.
Places find_places(const std::filesystem::path& folder);

// Makes the save folder ready on first start: creates it (for the player alone), and when it
// holds no my.dat yet, starts it from the starting save of the content (dat/my.dat there).
// Returns an empty text, or what went wrong.
std::string prepare_saves(const Places& p);

}  // namespace sol
