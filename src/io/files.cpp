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
#include <chrono>
#include <climits>
#include <csignal>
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

// A tag that no other process and no earlier file of this one has: the clock and a count.
std::string own_tag() {
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned long long t = (unsigned long long)(now)*2654435761ULL + count++;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%08llx", t & 0xFFFFFFFFULL);
    return buf;
}

std::string own_name(const std::string& name, const char* mark = kOwnMark) {
    return name + mark + std::to_string(::getpid()) + "-" + own_tag();
}

}  // namespace

int create_own(int at, const std::string& name, std::string& tmp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int tries = 0;; ++tries) {
        tmp = own_name(name);
        int fd = ::openat(at, tmp.c_str(), kFlags, 0644);
        if (fd >= 0 || errno != EEXIST || tries == 16) return fd;
    }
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

bool renamed_no_replace(int at, const std::string& from, const std::string& to) {
    if (::renameat2(at, from.c_str(), at, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // a folder that cannot rename without replacing: a link, then the old name goes
    if (::linkat(at, from.c_str(), at, to.c_str(), 0) != 0) return false;
    ::unlinkat(at, from.c_str(), 0);
    return true;
}

// The file `from` kept under a name of its own, `to` or the first free one after it.
std::string keep_under(int at, const std::string& from, const std::string& to) {
    for (int n = 1; n < 1000; ++n) {
        std::string name = aside_name(to, n);
        if (renamed_no_replace(at, from, name)) return name;
        if (errno != EEXIST && errno != ENOTEMPTY) return {};
    }
    return {};
}

}  // namespace

std::string link_aside(int at, const std::string& from, const std::string& base) {
    for (int n = 1; n < 1000; ++n) {
        std::string to = aside_name(base, n);
        if (::linkat(at, from.c_str(), at, to.c_str(), 0) == 0) return to;
        if (errno == EEXIST) continue;
        // a folder without links (or a link to somewhere else): a copy of the bytes
        struct stat st {};
        if (::fstatat(at, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        auto in_folder = [at](const std::string& n) {
            return at == AT_FDCWD ? n : "/proc/self/fd/" + std::to_string(at) + "/" + n;
        };
        FileRead old = read_file(in_folder(from));
        if (!old.ok()) return {};
        return write_file(in_folder(to), old.bytes).ok() ? to : std::string();
    }
    return {};
}

std::string move_aside(int at, const std::string& from, const std::string& to) {
    return keep_under(at, from, to);
}

WriteResult write_file(const std::filesystem::path& path, const std::string& bytes,
                       const WriteOptions& opt) {
    WriteResult res;
    // The folder is held open while the file is written: every step names the file within
    // it, so the folder's path is looked up once.
    at_step(opt, "open folder");
    Fd dir{::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) {
        res.why = errno_text(errno);
        return res;
    }
    const int at = dir.fd;
    const std::string name = path.filename().string();
    std::string tmp;
    at_step(opt, "create");
    Fd f{create_own(at, name, tmp)};
    if (f.fd < 0) {
        res.why = errno_text(errno);
        return res;
    }
    auto fail_because = [&](std::string why) {
        res.why = std::move(why);
        at_step(opt, "unlink");
        ::unlinkat(at, tmp.c_str(), 0);
        return res;
    };
    auto fail = [&](int err) { return fail_because(errno_text(err)); };
    at_step(opt, "stat old");
    struct stat old {};
    const bool had_old = ::fstatat(at, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (had_old && S_ISDIR(old.st_mode)) return fail(EISDIR);
    if (had_old && S_ISREG(old.st_mode)) {
        at_step(opt, "chmod");
        ::fchmod(f.fd, old.st_mode & 0777);
    }
    at_step(opt, "write");
    if (std::string why = write_bytes(f.fd, bytes); !why.empty()) return fail_because(why);
    at_step(opt, "fsync");
    if (::fsync(f.fd) != 0) return fail(errno);
    struct stat mine {};
    at_step(opt, "stat new");
    if (::fstat(f.fd, &mine) == 0) res.id = id_of(mine);
    at_step(opt, "close");
    const int closed = ::close(f.fd);
    f.fd = -1;
    if (closed != 0) return fail(errno);

    // Whole now: it goes by its second name of our own, and in one step it takes the name
    // while the old file takes that second name: no other copy's file is ever dropped on the
    // way, and a kill leaves it under a name that says it is whole.
    {
        const std::string whole = own_name(name, kWholeMark);
        at_step(opt, "rename");
        if (::renameat(at, tmp.c_str(), at, whole.c_str()) != 0) return fail(errno);
        tmp = whole;
    }
    bool swapped = false;
    for (int tries = 0; tries < 16; ++tries) {
        at_step(opt, "exchange");
        if (::renameat2(at, tmp.c_str(), at, name.c_str(), RENAME_EXCHANGE) == 0) {
            swapped = true;
            break;
        }
        if (errno == ENOENT) {  // nothing there yet: the name is ours unless one came meanwhile
            at_step(opt, "rename");
            if (::renameat2(at, tmp.c_str(), at, name.c_str(), RENAME_NOREPLACE) == 0) break;
            if (errno == EEXIST) continue;
            if (errno != EINVAL && errno != ENOSYS) return fail(errno);
        } else if (errno != EINVAL && errno != ENOSYS) {
            return fail(errno);
        }
        // A folder that cannot exchange two names: what is there is looked at, kept aside
        // as needed, and replaced by a plain rename.
        struct stat now {};
        at_step(opt, "stat old");
        if (::fstatat(at, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
            if (opt.known && !(opt.known->known() && id_of(now) == *opt.known)) {
                at_step(opt, "link");
                res.other = link_aside(at, name, name + ".other");
            } else if (opt.bak) {
                at_step(opt, "link");
                // a second name of our own, then over NAME.bak
                const std::string kept = own_name(name);
                if (::linkat(at, name.c_str(), at, kept.c_str(), 0) == 0 &&
                    ::renameat(at, kept.c_str(), at, (name + opt.bak).c_str()) != 0)
                    ::unlinkat(at, kept.c_str(), 0);
            }
        }
        at_step(opt, "rename");
        if (::renameat(at, tmp.c_str(), at, name.c_str()) != 0) return fail(errno);
        break;
    }
    if (swapped) {
        // tmp now names the file that was there
        at_step(opt, "stat old");
        struct stat was {};
        const bool theirs =
            opt.known &&
            !(opt.known->known() && ::fstatat(at, tmp.c_str(), &was, AT_SYMLINK_NOFOLLOW) == 0 &&
              id_of(was) == *opt.known);
        if (theirs) {
            at_step(opt, "rename");
            res.other = keep_under(at, tmp, name + ".other");
            if (res.other.empty()) res.other = tmp;  // still there, under the new file's name
        } else if (opt.bak) {
            at_step(opt, "rename");
            if (::renameat(at, tmp.c_str(), at, (name + opt.bak).c_str()) != 0)
                ::unlinkat(at, tmp.c_str(), 0);
        } else {
            at_step(opt, "unlink");
            ::unlinkat(at, tmp.c_str(), 0);
        }
    }
    at_step(opt, "fsync folder");
    ::fsync(at);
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
            keep_under(at, n, n.substr(0, mark) + ".other");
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
