#include "io/places.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "io/files.h"

namespace sol {
namespace {

bool is_folder(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Places find_places(const std::filesystem::path& folder, const char* xdg_data_home,
                   const char* home) {
    Places p;
    if (is_folder(folder / "dat")) {
        // a game folder keeps everything beside the executable, always: when dat/ cannot be
        // written, start-up says so, and the progress is never split off elsewhere
        p.root = folder;
        return p;
    }
    const std::filesystem::path installed = (folder / kDataFromExecutable).lexically_normal();
    if (!is_folder(installed / "dat")) {
        // no content anywhere: start-up names the missing files, as in a game folder
        p.root = folder;
        return p;
    }
    p.root = installed;
    // the XDG rule: a relative $XDG_DATA_HOME is ignored
    std::filesystem::path base;
    if (xdg_data_home && xdg_data_home[0] == '/') {
        base = xdg_data_home;
    } else if (home && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        // nowhere of the player's own: a save in a folder anyone could guess is no save
        p.fault = std::string(kNoHome) + (home && *home ? std::string(" (HOME=") + home + ")" : "");
        return p;
    }
    p.saves = base / "solberion";
    return p;
}

Places find_places(const std::filesystem::path& folder) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        if (pw) home = pw->pw_dir;
    }
    return find_places(folder, std::getenv("XDG_DATA_HOME"), home);
}

std::string prepare_saves(const Places& p) {
    if (p.saves.empty()) return {};
    std::error_code ec;
    if (!is_folder(p.saves)) {
        std::filesystem::create_directories(p.saves, ec);
        if (ec) return p.saves.string() + " を作れません: " + errno_text(ec.value());
        ::chmod(p.saves.c_str(), 0700);  // the player's own folder, as the XDG rule asks
    }
    const std::filesystem::path save = p.saves / "my.dat";
    struct stat st {};
    if (::lstat(save.c_str(), &st) == 0 || errno != ENOENT) return {};  // load_game reads it
    // A save that was set aside leaves the last good one as my.dat.bak: start-up offers it,
    // and no starting save may come in to take its place at the next save.
    std::filesystem::path bak = save;
    bak += ".bak";
    if (::lstat(bak.c_str(), &st) == 0 || errno != ENOENT) return {};
    // the first start: the hero of the starting save, as a new game folder has him
    FileRead start = read_file(p.root / "dat" / "my.dat");
    if (!start.ok()) return {};
    WriteOptions opt;
    const FileId none;
    opt.known = &none;  // a save another copy made meanwhile is kept, never replaced
    const WriteResult res = write_file(save, start.bytes, opt);
    if (!res.ok()) return save.string() + ": " + res.why;
    return {};
}

}  // namespace sol
