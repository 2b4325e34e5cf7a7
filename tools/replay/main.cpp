// solberion-replay [--root DIR] [--seed N] [--lang ja|en] SCRIPT
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "io/files.h"
#include "io/places.h"
#include "replay.h"

namespace {

int usage() {
    std::cerr << "usage: solberion-replay [--root DIR] [--seed N] [--lang ja|en] SCRIPT\n";
    return 2;
}

namespace fs = std::filesystem;

// A game folder of the driver's own under the temporary folder: dat/ and cg/ lead to the
// content, and the save is a copy of the one the game would start from. Empty when it
// cannot be made.
fs::path scratch_copy(const sol::Places& places) {
    std::string tmpl = (fs::temp_directory_path() / "solberion-replay-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return {};
    fs::path dir = tmpl;
    std::error_code ec;
    fs::create_directory(dir / "dat", ec);
    const fs::path content = fs::absolute(places.root, ec);
    for (const auto& e : fs::directory_iterator(content / "dat", ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("my.dat", 0) == 0) continue;  // the save's own files are never shared
        fs::create_symlink(e.path(), dir / "dat" / n, ec);
    }
    fs::create_directory_symlink(content / "cg", dir / "cg", ec);
    // the catalogues: locale/ of a game folder, share/locale/ of an installed game
    for (const fs::path& locale : {content / "locale", content.parent_path() / "locale"}) {
        if (!fs::is_directory(locale, ec)) continue;
        fs::create_directory_symlink(locale, dir / "locale", ec);
        break;
    }
    sol::FileRead save =
        sol::read_file(places.saves.empty() ? content / "dat" / "my.dat" : places.saves / "my.dat");
    if (save.fault == sol::ReadFault::missing && !places.saves.empty())
        save = sol::read_file(content / "dat" / "my.dat");  // the starting save, as a first start
    if (save.ok()) sol::write_file(dir / "dat" / "my.dat", save.bytes);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    sol::ReplayOptions opt;
    opt.root = sol::executable_folder();
    sol::ignore_file_size_signal();
    std::string script;
    bool root_given = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            opt.root = argv[++i];
            root_given = true;
        } else if (a == "--seed" && i + 1 < argc) {
            const std::optional<std::uint64_t> v = sol::parse_seed(argv[++i]);
            if (!v) return usage();
            opt.seed = *v;
        } else if (a == "--lang" && i + 1 < argc) {
            const std::string lang = argv[++i];
            if (lang != "ja" && lang != "en") return usage();
            opt.english = lang == "en";
        } else if (script.empty() && (a.empty() || a[0] != '-' || a == "-")) {
            script = a;
        } else {
            return usage();
        }
    }
    if (script.empty()) return usage();
    // The content and the save are found as the game finds them. A replay never touches a
    // real save: it writes into a game folder only when --root names it, and otherwise plays
    // on a copy of its own, said on standard error.
    const sol::Places places = sol::find_places(opt.root);
    opt.root = places.root;
    if (!root_given || !places.saves.empty()) {
        const fs::path scratch = scratch_copy(places);
        if (scratch.empty()) {
            std::cerr << "solberion-replay: 作業用のフォルダを作れません\n";
            return 2;
        }
        opt.root = scratch;
        std::cerr << "solberion-replay: 作業用のコピーで動かします (本物のセーブには書きません): "
                  << scratch.string() << "\n";
        std::cerr << "solberion-replay: セーブファイル: " << (scratch / "dat" / "my.dat").string()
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
