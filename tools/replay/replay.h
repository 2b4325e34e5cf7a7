// The headless replay driver: runs the real game from a script and prints a transcript.
#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace sol {

struct ReplayOptions {
    std::filesystem::path root;   // holds dat/ and cg/
    std::filesystem::path saves;  // holds my.dat and 投稿.txt; empty: root (as in the game)
    std::uint64_t seed = 1;
    bool english = false;  // --lang en: the game's texts, tables and scenes in English
};

// A seed written out in full: any 64-bit whole number, as `--seed` and the script's `seed`
// take it; nothing for anything else ("12x", "-1", empty, past 64 bits).
std::optional<std::uint64_t> parse_seed(std::string_view text);

// Returns the exit status: 0 when the script ran to its end, 1 when an `expect` failed,
// 2 for a fault of the script (a bad line, a draw out of its range).
int run_replay(std::istream& script, const ReplayOptions& opt, std::ostream& out);

}  // namespace sol
