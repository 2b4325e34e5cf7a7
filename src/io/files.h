// Every file the game reads goes through one door: only a regular file is read, it is
// opened without blocking (a FIFO or a device never hangs the game), a file above 64 MB is
// refused, and running out of memory is a refusal too. Paths are raw bytes, as the
// system gives them: a folder name that is not UTF-8 is a folder like any other.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace sol {

constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;

enum class ReadFault {
    none,
    missing,        // no such file
    folder,         // a folder stands where the file should be
    folder_denied,  // the folder holding it may not be entered
    not_regular,    // a FIFO, a device, a socket
    too_big,        // above kMaxFileBytes
    no_memory,
    system,  // any other refusal of the system (no permission, an I/O error, ...)
};

// Which file a name held when this process read or wrote it: another copy of the game that
// saves puts a new file there, with a new identity.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;  // -1: no file is known there
    long long mtime_ns = 0;
    bool known() const { return size >= 0; }
    bool operator==(const FileId&) const = default;
};

struct FileRead {
    std::string bytes;
    ReadFault fault = ReadFault::none;
    int err = 0;  // errno when the system refused
    FileId id;    // the file that was read
    bool ok() const { return fault == ReadFault::none; }
};

// Reads a whole file of at most `max` bytes; never blocks on a special file and never throws.
FileRead read_file(const std::filesystem::path& path, std::size_t max = kMaxFileBytes);
// The same checks without reading the content: whether read_file would go ahead.
FileRead check_file(const std::filesystem::path& path);

// What went wrong, in Japanese, with the system's own text after it where it has one.
std::string fault_text(const FileRead& r);
// A system error number in Japanese for the common cases, with the system's text after it:
// "空き容量がありません (No space left on device)".
std::string errno_text(int err);

// A new file of this process's own beside `name` in the folder `at` (AT_FDCWD: a path from
// the working folder), named NAME.new-PID-TAG into `tmp`: created exclusively and never
// through a link, so a planted name cannot redirect the write, and never in the place of
// another's (a name that is taken is left alone and another tried). Returns the
// descriptor, or -1 with errno set.
int create_own(int at, const std::string& name, std::string& tmp);
// Writes all of `bytes` to `fd`; empty on success, else what went wrong (as errno_text).
std::string write_bytes(int fd, const std::string& bytes);

// The system calls a file is written with, each as the system's own: -1 with errno set when
// it fails. The game writes through the system's; the benchmark bot and the soak keep their
// save in a folder in memory (io/memory_disk.h) behind the same calls.
class Disk {
  public:
    virtual ~Disk() = default;
    virtual int open_folder(const char* path) = 0;
    // openat(at, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
    virtual int create_exclusive(int at, const char* name) = 0;
    virtual int stat_at(int at, const char* name, struct stat& st) = 0;  // not through a link
    virtual int stat_fd(int fd, struct stat& st) = 0;
    virtual int chmod(int fd, mode_t mode) = 0;
    // As write_bytes below.
    virtual std::string write_bytes(int fd, const std::string& bytes) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int link_at(int at, const char* from, const char* to) = 0;
    // renameat2 within one folder: flags 0, RENAME_NOREPLACE or RENAME_EXCHANGE
    virtual int rename_at(int at, const char* from, const char* to, unsigned flags) = 0;
    virtual int unlink_at(int at, const char* name) = 0;
    // The path of `name` in the folder `at`, as read below reads it.
    virtual std::string path_in(int at, const std::string& name) = 0;
    // As read_file.
    virtual FileRead read(const std::filesystem::path& path) = 0;
    // The process's id, which names its own temporaries.
    virtual int process_id() = 0;
    // The bits create_exclusive gives a new file (0644 less the umask), or -1 when not known:
    // a write gives the new file the old one's bits by chmod only when they differ.
    virtual int new_file_bits() = 0;
};
// The system's own calls.
Disk& system_disk();

// How write_file treats the file it replaces.
struct WriteOptions {
    // kept under NAME + bak (".bak") when given; else dropped
    const char* bak = nullptr;
    // The file this process knows at the name (read at start, or written by its last save).
    // When given, a file found there that is not that one (another copy of the game saved
    // it) is kept as NAME.other (.other2, ...), never replaced; no file known: any file found
    // is another's.
    const FileId* known = nullptr;
    // The bytes of that file, when given: a file found with its identity but other bytes is
    // another's too (a freed file's number is given again to a new one, and a save of the
    // same size made in the same tick of the file system's clock shows the same times).
    const std::string* known_bytes = nullptr;
    // Called before every system call of the write, with its name: a test stops it there.
    std::function<void(const char*)> step;
    // What the write goes through; nullptr: the system's calls.
    Disk* disk = nullptr;
};
struct WriteResult {
    std::string why;    // empty on success, else what went wrong (in Japanese)
    std::string other;  // the name another's file was kept under, or empty
    FileId id;          // the file written
    bool ok() const { return why.empty(); }
};
// Writes a whole file safely: a new file of this process's own beside it, flushed to disk,
// put in its place in one step that also takes out the old one (no moment without a whole
// file, and nothing written meanwhile by another is lost). The new file is created afresh
// (a link at the name is replaced, never followed) and takes the old file's permission
// bits 0777, never setuid, setgid or sticky.
WriteResult write_file(const std::filesystem::path& path, const std::string& bytes,
                       const WriteOptions& opt = {});
// The same for the file `name` in the folder `folder` (empty: the working folder), the path
// already split as the one above splits it: for a file written again and again.
WriteResult write_file(const std::string& folder, const std::string& name, const std::string& bytes,
                       const WriteOptions& opt = {});

// Gives the file `from` in the folder `at` a second name, `to` (then `to`2, `to`3, ... while
// a name is taken): a link where the folder allows one, else a copy. Returns the name
// given, or empty when none could be.
std::string link_aside(int at, const std::string& from, const std::string& to);
std::string link_aside(Disk& disk, int at, const std::string& from, const std::string& to);
// Moves the file `from` out of the way to `to` (then `to`2, ...), never over another file.
// Returns the name given, or empty when it could not be moved.
std::string move_aside(int at, const std::string& from, const std::string& to);

// Removes the temporary files (NAME.new-PID-TAG) that processes no longer running left in
// `folder`: call it only while holding the folder's lock, so no copy of the game is saving.
void remove_stale_temporaries(const std::filesystem::path& folder);

// An advisory lock on a folder, held while the object lives: a second copy of the game
// started on the same folder finds it busy.
class FolderLock {
  public:
    enum State { held, busy, unavailable };
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();
    State take(const std::filesystem::path& folder);

  private:
    int fd_ = -1;
};

// The folder of the running executable, as raw bytes.
std::filesystem::path executable_folder();

// A write that goes past a file-size limit fails with EFBIG instead of killing the game,
// so the ordinary "cannot save" path runs.
void ignore_file_size_signal();

}  // namespace sol
