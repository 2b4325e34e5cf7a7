#include "core/places.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "core/files.h"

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
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return tmp.string() + ": " + errno_text(errno);
    const char* at = start.bytes.data();
    std::size_t left = start.bytes.size();
    int err = 0;
    while (left > 0 && !err) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
        } else {
            at += n;
            left -= std::size_t(n);
        }
    }
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), save.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return save.string() + ": " + errno_text(err);
    }
    return {};
}

}  // namespace sol
