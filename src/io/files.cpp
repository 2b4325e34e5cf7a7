#include "io/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <new>

namespace sol {
namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens without blocking and checks what was opened; fills r.fault when it cannot be read.
int open_checked(const std::filesystem::path& path, FileRead& r, struct stat& st) {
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
    } else if (std::size_t(st.st_size) > kMaxFileBytes) {
        r.fault = ReadFault::too_big;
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

FileRead read_file(const std::filesystem::path& path) {
    FileRead r;
    struct stat st {};
    Fd f{open_checked(path, r, st)};
    if (f.fd < 0) return r;
    // a regular file never blocks; reads go on in the ordinary way
    int flags = ::fcntl(f.fd, F_GETFL);
    if (flags >= 0) ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK);
    try {
        // the size is a hint: a file may grow while it is read, or say 0 and hold more. The
        // buffer never grows past kMaxFileBytes + 1, so a file above the limit fills it and
        // is refused before the next read.
        r.bytes.resize(std::size_t(st.st_size) + 1);
        std::size_t have = 0;
        for (;;) {
            if (have == r.bytes.size()) {
                if (have > kMaxFileBytes) {
                    r.bytes.clear();
                    r.fault = ReadFault::too_big;
                    return r;
                }
                r.bytes.resize(std::min(kMaxFileBytes + 1, have * 2 + 4096));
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
            return "ファイルがありません";
        case ReadFault::folder:
            return "ファイルではなくフォルダです";
        case ReadFault::folder_denied:
            return "ファイルのあるフォルダに入る許可がありません (" +
                   std::string(std::strerror(r.err)) + ")";
        case ReadFault::not_regular:
            return "ふつうのファイルではありません (FIFO や装置は読みません)";
        case ReadFault::too_big:
            return "ファイルが大きすぎます (64 MB まで)";
        case ReadFault::no_memory:
            return "読み込むためのメモリが足りません";
        case ReadFault::system:
            return "ファイルを読めません: " + errno_text(r.err);
    }
    return {};
}

int create_new(int at, const char* tmp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(at, tmp, kFlags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    ::unlinkat(at, tmp, 0);  // a folder standing there stays, and the create says why
    return ::openat(at, tmp, kFlags, 0644);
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
