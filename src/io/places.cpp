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

bool writable(const std::filesystem::path& p) {
    return ::access(p.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

Places find_places(const std::filesystem::path& folder, const char* xdg_data_home,
                   const char* home) {
    Places p;
    const bool dat_beside = is_folder(folder / "dat");
    if (dat_beside && writable(folder / "dat") && writable(folder)) {
        p.root = folder;  // a game folder: everything stays beside the executable
        return p;
    }
    if (dat_beside) {
        p.root = folder;
    } else {
        const std::filesystem::path installed = (folder / kDataFromExecutable).lexically_normal();
        if (!is_folder(installed / "dat")) {
            // no content anywhere: start-up names the missing files, as in a game folder
            p.root = folder;
            return p;
        }
        p.root = installed;
    }
    // the XDG rule: a relative $XDG_DATA_HOME is ignored
    std::filesystem::path base;
    if (xdg_data_home && xdg_data_home[0] == '/') {
        base = xdg_data_home;
    } else if (home && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        // nowhere of the player's own: the save lasts as long as the temporary folder
        base = std::filesystem::temp_directory_path() / ("solberion-" + std::to_string(::getuid()));
        p.fault = "ホームフォルダがわからないため、セーブは一時フォルダに置きます";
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
    // the first start: the hero of the starting save, as a new game folder has him
    FileRead start = read_file(p.root / "dat" / "my.dat");
    if (!start.ok()) return {};
    std::filesystem::path tmp = save;
    tmp += ".new";
    int fd = create_new(AT_FDCWD, tmp.c_str());
    if (fd < 0) return tmp.string() + ": " + errno_text(errno);
    std::string why = write_bytes(fd, start.bytes);
    if (why.empty() && ::fsync(fd) != 0) why = errno_text(errno);
    if (::close(fd) != 0 && why.empty()) why = errno_text(errno);
    if (why.empty() && ::rename(tmp.c_str(), save.c_str()) != 0) why = errno_text(errno);
    if (!why.empty()) {
        ::unlink(tmp.c_str());
        return save.string() + ": " + why;
    }
    return {};
}

}  // namespace sol
