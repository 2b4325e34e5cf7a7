#include "io/files.h"

// Marks a text for the game's catalogue (as base/words.h does, which this folder cannot use).
#ifndef N_
#define N_(text) text
#endif

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace sol {
namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

FileId id_of(const struct stat& st) {
    return FileId{st.st_dev, st.st_ino, st.st_size,
                  (long long)(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Opens without blocking and checks what was opened; fills r.fault when it cannot be read.
int open_checked(const std::filesystem::path& path, FileRead& r, struct stat& st,
                 std::size_t max = kMaxFileBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.err = errno;
        if (r.err == ENOENT) {
            r.fault = ReadFault::missing;
        } else if (r.err == EACCES && path.has_parent_path() &&
                   ::access(path.parent_path().c_str(), X_OK) != 0) {
            r.fault = ReadFault::folder_denied;
        } else {
            r.fault = ReadFault::system;
        }
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        r.err = errno;
        r.fault = ReadFault::system;
    } else if (S_ISDIR(st.st_mode)) {
        r.fault = ReadFault::folder;
    } else if (!S_ISREG(st.st_mode)) {
        r.fault = ReadFault::not_regular;
    } else if (std::size_t(st.st_size) > max) {
        r.fault = ReadFault::too_big;
    } else {
        r.id = id_of(st);
    }
    if (r.fault != ReadFault::none) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FileRead check_file(const std::filesystem::path& path) {
    FileRead r;
    struct stat st {};
    Fd f{open_checked(path, r, st)};
    return r;
}

FileRead read_file(const std::filesystem::path& path, std::size_t max) {
    FileRead r;
    struct stat st {};
    Fd f{open_checked(path, r, st, max)};
    if (f.fd < 0) return r;
    // a regular file never blocks; reads go on in the ordinary way
    int flags = ::fcntl(f.fd, F_GETFL);
    if (flags >= 0) ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK);
    try {
        // the size is a hint: a file may grow while it is read, or say 0 and hold more. The
        // buffer never grows past max + 1, so a file above the limit fills it and is refused
        // before the next read.
        r.bytes.resize(std::size_t(st.st_size) + 1);
        std::size_t have = 0;
        for (;;) {
            if (have == r.bytes.size()) {
                if (have > max) {
                    r.bytes.clear();
                    r.fault = ReadFault::too_big;
                    return r;
                }
                r.bytes.resize(std::min(max + 1, have * 2 + 4096));
            }
            ssize_t n = ::read(f.fd, r.bytes.data() + have, r.bytes.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.err = errno;
                r.fault = ReadFault::system;
                r.bytes.clear();
                return r;
            }
            if (n == 0) break;
            have += std::size_t(n);
        }
        r.bytes.resize(have);
    } catch (const std::bad_alloc&) {
        std::string().swap(r.bytes);
        r.fault = ReadFault::no_memory;
    }
    return r;
}

std::string errno_text(int err) {
    const char* ja = nullptr;
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            ja = "空き容量がありません";
            break;
        case EFBIG:
            ja = "ファイルの大きさの上限を超えます";
            break;
        case EROFS:
            ja = "読み取り専用の場所です";
            break;
        case EACCES:
        case EPERM:
            ja = "許可がありません";
            break;
        case ENAMETOOLONG:
            ja = "名前が長すぎます";
            break;
        case ENOENT:
            ja = "見つかりません";
            break;
        case EIO:
            ja = "読み書きのエラーです";
            break;
        case EISDIR:
            ja = "フォルダです";
            break;
        case EEXIST:
            ja = "同じ名前のものがすでにあります";
            break;
        case ELOOP:
            ja = "リンクをたどることになります";
            break;
        case ENOMEM:
            ja = "メモリが足りません";
            break;
        default:
            break;
    }
    std::string sys = std::strerror(err);
    return ja ? std::string(ja) + " (" + sys + ")" : sys;
}

std::string fault_text(const FileRead& r) {
    switch (r.fault) {
        case ReadFault::none:
            return {};
        case ReadFault::missing:
            return N_("ファイルがありません");
        case ReadFault::folder:
            return N_("ファイルではなくフォルダです");
        case ReadFault::folder_denied:
            return "ファイルのあるフォルダに入る許可がありません (" +
                   std::string(std::strerror(r.err)) + ")";
        case ReadFault::not_regular:
            return N_("ふつうのファイルではありません (FIFO や装置は読みません)");
        case ReadFault::too_big:
            return N_("ファイルが大きすぎます (64 MB まで)");
        case ReadFault::no_memory:
            return N_("読み込むためのメモリが足りません");
        case ReadFault::system:
            return "ファイルを読めません: " + errno_text(r.err);
    }
    return {};
}

namespace {

// A file being written is NAME.new-PID-TAG; once whole it is renamed NAME.old-PID-TAG, the
// name it swaps with the old file's: what a dead process left under .old- is a whole file.
constexpr const char* kOwnMark = ".new-";
constexpr const char* kWholeMark = ".old-";

// A tag that no other process and no earlier file of this one has: the clock and a count,
// eight hexadecimal digits written at `p`.
void own_tag(char* p) {
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned long long t = (unsigned long long)(now)*2654435761ULL + count++;
    for (int i = 7; i >= 0; --i) p[7 - i] = "0123456789abcdef"[(t >> (4 * i)) & 0xF];
}

// NAME + mark + PID-TAG, built into `out` (a save asks for two at every write).
void own_name(Disk& disk, const std::string& name, std::string& out, const char* mark = kOwnMark) {
    char tail[32];
    const auto pid = std::to_chars(tail, tail + 20, disk.process_id()).ptr;
    *pid = '-';
    own_tag(pid + 1);
    const std::size_t tail_size = std::size_t(pid + 9 - tail);
    out.reserve(name.size() + std::strlen(mark) + tail_size);
    out.assign(name).append(mark).append(tail, tail_size);
}

std::string own_name(Disk& disk, const std::string& name, const char* mark = kOwnMark) {
    std::string out;
    own_name(disk, name, out, mark);
    return out;
}

}  // namespace

namespace {

int create_own(Disk& disk, int at, const std::string& name, std::string& tmp) {
    for (int tries = 0;; ++tries) {
        own_name(disk, name, tmp);
        int fd = disk.create_exclusive(at, tmp.c_str());
        if (fd >= 0 || errno != EEXIST || tries == 16) return fd;
    }
}

class SystemDisk final : public Disk {
  public:
    int open_folder(const char* path) override {
        return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    int create_exclusive(int at, const char* name) override {
        return ::openat(at, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    int stat_at(int at, const char* name, struct stat& st) override {
        return ::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW);
    }
    int stat_fd(int fd, struct stat& st) override { return ::fstat(fd, &st); }
    int chmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    std::string write_bytes(int fd, const std::string& bytes) override {
        return sol::write_bytes(fd, bytes);
    }
    int sync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int link_at(int at, const char* from, const char* to) override {
        return ::linkat(at, from, at, to, 0);
    }
    int rename_at(int at, const char* from, const char* to, unsigned flags) override {
        return flags == 0 ? ::renameat(at, from, at, to) : ::renameat2(at, from, at, to, flags);
    }
    int unlink_at(int at, const char* name) override { return ::unlinkat(at, name, 0); }
    std::string path_in(int at, const std::string& name) override {
        return at == AT_FDCWD ? name : "/proc/self/fd/" + std::to_string(at) + "/" + name;
    }
    FileRead read(const std::filesystem::path& path) override { return read_file(path); }
    int process_id() override { return int(::getpid()); }
    int new_file_bits() override {
        // read once from the system's account of the process (umask() cannot be read
        // without being set): the game never changes its umask
        static const int bits = [] {
            FileRead f = read_file("/proc/self/status");
            const std::size_t at = f.bytes.find("\nUmask:");
            if (!f.ok() || at == std::string::npos) return -1;
            const unsigned long mask = std::strtoul(f.bytes.c_str() + at + 7, nullptr, 8);
            return int(0644 & ~mask);
        }();
        return bits;
    }
};

// A descriptor of a Disk, closed through it.
struct DiskFd {
    Disk& disk;
    int fd = -1;
    ~DiskFd() {
        if (fd >= 0) disk.close(fd);
    }
};

}  // namespace

Disk& system_disk() {
    static SystemDisk disk;
    return disk;
}

int create_own(int at, const std::string& name, std::string& tmp) {
    return create_own(system_disk(), at, name, tmp);
}

std::string write_bytes(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return errno_text(n < 0 ? errno : ENOSPC);
        p += n;
        left -= std::size_t(n);
    }
    return {};
}

namespace {

// Runs a test's stop before a system call of a write.
void at_step(const WriteOptions& opt, const char* name) {
    if (opt.step) opt.step(name);
}

// The n-th name for `to`: `to` itself, then `to`2, `to`3, ...
std::string aside_name(const std::string& to, int n) {
    return to + (n < 2 ? std::string() : std::to_string(n));
}

bool renamed_no_replace(Disk& disk, int at, const std::string& from, const std::string& to) {
    if (disk.rename_at(at, from.c_str(), to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // a folder that cannot rename without replacing: a link, then the old name goes
    if (disk.link_at(at, from.c_str(), to.c_str()) != 0) return false;
    disk.unlink_at(at, from.c_str());
    return true;
}

// The file `from` kept under a name of its own, `to` or the first free one after it.
std::string keep_under(Disk& disk, int at, const std::string& from, const std::string& to) {
    for (int n = 1; n < 1000; ++n) {
        std::string name = aside_name(to, n);
        if (renamed_no_replace(disk, at, from, name)) return name;
        if (errno != EEXIST && errno != ENOTEMPTY) return {};
    }
    return {};
}

// Whether the file `name` in the folder `at`, as stat gave it, is the one this process knows
// there: the same identity and, where they are given, the same bytes.
bool is_known_file(Disk& disk, int at, const std::string& name, const struct stat& st,
                   const WriteOptions& opt) {
    if (!opt.known || !opt.known->known() || !(id_of(st) == *opt.known)) return false;
    if (!opt.known_bytes) return true;
    const FileRead now = disk.read(disk.path_in(at, name));
    return now.ok() && now.bytes == *opt.known_bytes;
}

}  // namespace

std::string link_aside(int at, const std::string& from, const std::string& base) {
    return link_aside(system_disk(), at, from, base);
}

std::string link_aside(Disk& disk, int at, const std::string& from, const std::string& base) {
    for (int n = 1; n < 1000; ++n) {
        std::string to = aside_name(base, n);
        if (disk.link_at(at, from.c_str(), to.c_str()) == 0) return to;
        if (errno == EEXIST) continue;
        // a folder without links (or a link to somewhere else): a copy of the bytes
        struct stat st {};
        if (disk.stat_at(at, to.c_str(), st) == 0) continue;
        FileRead old = disk.read(disk.path_in(at, from));
        if (!old.ok()) return {};
        WriteOptions opt;
        opt.disk = &disk;
        return write_file(disk.path_in(at, to), old.bytes, opt).ok() ? to : std::string();
    }
    return {};
}

std::string move_aside(int at, const std::string& from, const std::string& to) {
    return keep_under(system_disk(), at, from, to);
}

WriteResult write_file(const std::filesystem::path& path, const std::string& bytes,
                       const WriteOptions& opt) {
    return write_file(path.parent_path().native(), path.filename().native(), bytes, opt);
}

WriteResult write_file(const std::string& folder, const std::string& name, const std::string& bytes,
                       const WriteOptions& opt) {
    WriteResult res;
    Disk& disk = opt.disk ? *opt.disk : system_disk();
    // The folder is held open while the file is written: every step names the file within
    // it, so the folder's path is looked up once.
    at_step(opt, "open folder");
    DiskFd dir{disk, disk.open_folder(folder.empty() ? "." : folder.c_str())};
    if (dir.fd < 0) {
        res.why = errno_text(errno);
        return res;
    }
    const int at = dir.fd;
    std::string tmp;
    at_step(opt, "create");
    DiskFd f{disk, create_own(disk, at, name, tmp)};
    if (f.fd < 0) {
        res.why = errno_text(errno);
        return res;
    }
    auto fail_because = [&](std::string why) {
        res.why = std::move(why);
        at_step(opt, "unlink");
        disk.unlink_at(at, tmp.c_str());
        return res;
    };
    auto fail = [&](int err) { return fail_because(errno_text(err)); };
    at_step(opt, "stat old");
    struct stat old {};
    const bool had_old = disk.stat_at(at, name.c_str(), old) == 0;
    if (had_old && S_ISDIR(old.st_mode)) return fail(EISDIR);
    // the old file's bits, unless the new file was made with them
    if (had_old && S_ISREG(old.st_mode) && int(old.st_mode & 0777) != disk.new_file_bits()) {
        at_step(opt, "chmod");
        disk.chmod(f.fd, old.st_mode & 0777);
    }
    at_step(opt, "write");
    if (std::string why = disk.write_bytes(f.fd, bytes); !why.empty()) return fail_because(why);
    at_step(opt, "fsync");
    if (disk.sync(f.fd) != 0) return fail(errno);
    struct stat mine {};
    at_step(opt, "stat new");
    if (disk.stat_fd(f.fd, mine) == 0) res.id = id_of(mine);
    at_step(opt, "close");
    const int closed = disk.close(f.fd);
    f.fd = -1;
    if (closed != 0) return fail(errno);

    // Whole now: it goes by its second name of our own, and in one step it takes the name
    // while the old file takes that second name: no other copy's file is ever dropped on the
    // way, and a kill leaves it under a name that says it is whole.
    {
        std::string whole;
        own_name(disk, name, whole, kWholeMark);
        at_step(opt, "rename");
        if (disk.rename_at(at, tmp.c_str(), whole.c_str(), 0) != 0) return fail(errno);
        tmp.swap(whole);
    }
    bool swapped = false;
    for (int tries = 0; tries < 16; ++tries) {
        at_step(opt, "exchange");
        if (disk.rename_at(at, tmp.c_str(), name.c_str(), RENAME_EXCHANGE) == 0) {
            swapped = true;
            break;
        }
        if (errno == ENOENT) {  // nothing there yet: the name is ours unless one came meanwhile
            at_step(opt, "rename");
            if (disk.rename_at(at, tmp.c_str(), name.c_str(), RENAME_NOREPLACE) == 0) break;
            if (errno == EEXIST) continue;
            if (errno != EINVAL && errno != ENOSYS) return fail(errno);
        } else if (errno != EINVAL && errno != ENOSYS) {
            return fail(errno);
        }
        // A folder that cannot exchange two names: what is there is looked at, kept aside
        // as needed, and replaced by a plain rename.
        struct stat now {};
        at_step(opt, "stat old");
        if (disk.stat_at(at, name.c_str(), now) == 0) {
            if (opt.known && !is_known_file(disk, at, name, now, opt)) {
                at_step(opt, "link");
                res.other = link_aside(disk, at, name, name + ".other");
            } else if (opt.bak) {
                at_step(opt, "link");
                // a second name of our own, then over NAME.bak
                const std::string kept = own_name(disk, name);
                if (disk.link_at(at, name.c_str(), kept.c_str()) == 0 &&
                    disk.rename_at(at, kept.c_str(), (name + opt.bak).c_str(), 0) != 0)
                    disk.unlink_at(at, kept.c_str());
            }
        }
        at_step(opt, "rename");
        if (disk.rename_at(at, tmp.c_str(), name.c_str(), 0) != 0) return fail(errno);
        break;
    }
    if (swapped) {
        // tmp now names the file that was there
        at_step(opt, "stat old");
        struct stat was {};
        const bool theirs = opt.known && !(disk.stat_at(at, tmp.c_str(), was) == 0 &&
                                           is_known_file(disk, at, tmp, was, opt));
        if (theirs) {
            at_step(opt, "rename");
            res.other = keep_under(disk, at, tmp, name + ".other");
            if (res.other.empty()) res.other = tmp;  // still there, under the new file's name
        } else if (opt.bak) {
            at_step(opt, "rename");
            if (disk.rename_at(at, tmp.c_str(), (name + opt.bak).c_str(), 0) != 0)
                disk.unlink_at(at, tmp.c_str());
        } else {
            at_step(opt, "unlink");
            disk.unlink_at(at, tmp.c_str());
        }
    }
    at_step(opt, "fsync folder");
    disk.sync(at);
    return res;
}

void remove_stale_temporaries(const std::filesystem::path& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    const int at = ::dirfd(d);
    for (const std::string& n : names) {
        bool whole = false;
        auto mark = n.rfind(kOwnMark);
        if (mark == std::string::npos) {
            mark = n.rfind(kWholeMark);
            whole = true;
        }
        if (mark == std::string::npos || mark == 0) continue;
        const std::string rest = n.substr(mark + std::strlen(kOwnMark));  // PID-TAG
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash > 9) continue;
        long pid = 0;
        bool digits = true;
        for (std::size_t i = 0; i < dash; ++i) {
            if (rest[i] < '0' || rest[i] > '9') {
                digits = false;
            } else {
                pid = pid * 10 + (rest[i] - '0');
            }
        }
        if (!digits || pid == ::getpid()) continue;
        // a process that still runs may be writing it, whatever it is
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(at, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        if (whole) {
            // a whole file, maybe a save another copy made: kept, never dropped
            keep_under(system_disk(), at, n, n.substr(0, mark) + ".other");
        } else {
            ::unlinkat(at, n.c_str(), 0);  // a write that never finished
        }
    }
    ::closedir(d);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::State FolderLock::take(const std::filesystem::path& folder) {
    if (fd_ >= 0) return held;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? busy : unavailable;
    }
    fd_ = fd;
    return held;
}

std::filesystem::path executable_folder() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::filesystem::current_path();
    buf[n] = 0;
    return std::filesystem::path(std::string(buf, std::size_t(n))).parent_path();
}

void ignore_file_size_signal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace sol
