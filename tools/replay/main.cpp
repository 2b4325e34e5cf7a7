// solberion-replay [--root DIR] [--seed N] SCRIPT
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "io/files.h"
#include "io/places.h"
#include "replay.h"

namespace {

int usage() {
    std::cerr << "usage: solberion-replay [--root DIR] [--seed N] SCRIPT\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sol::ReplayOptions opt;
    opt.root = sol::executable_folder();
    sol::ignore_file_size_signal();
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            opt.root = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            const std::optional<std::uint64_t> v = sol::parse_seed(argv[++i]);
            if (!v) return usage();
            opt.seed = *v;
        } else if (script.empty() && (a.empty() || a[0] != '-' || a == "-")) {
            script = a;
        } else {
            return usage();
        }
    }
    if (script.empty()) return usage();
    // the content and the save are found as the game finds them
    const sol::Places places = sol::find_places(opt.root);
    opt.root = places.root;
    opt.saves = places.saves;
    if (!places.saves.empty()) {
        const std::string trouble = sol::prepare_saves(places);
        if (!places.fault.empty()) std::cerr << "solberion-replay: " << places.fault << "\n";
        if (!trouble.empty()) std::cerr << "solberion-replay: " << trouble << "\n";
        std::cerr << "solberion-replay: セーブファイル: " << (places.saves / "my.dat").string()
                  << "\n";
    }
    if (script == "-") return sol::run_replay(std::cin, opt, std::cout);
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::cerr << "solberion-replay: cannot open " << script << "\n";
        return 2;
    }
    return sol::run_replay(in, opt, std::cout);
}
