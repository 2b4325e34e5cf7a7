// Every file the game reads goes through one door: only a regular file is read, it is
// opened without blocking (a FIFO or a device never hangs the game), a file above 64 MB is
// refused, and running out of memory is a refusal too. Paths are raw bytes, as the
// system gives them: a folder name that is not UTF-8 is a folder like any other.
#pragma once
#include <cstddef>
#include <filesystem>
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

struct FileRead {
    std::string bytes;
    ReadFault fault = ReadFault::none;
    int err = 0;  // errno when the system refused
    bool ok() const { return fault == ReadFault::none; }
};

// Reads a whole file; never blocks on a special file and never throws.
FileRead read_file(const std::filesystem::path& path);
// The same checks without reading the content: whether read_file would go ahead.
FileRead check_file(const std::filesystem::path& path);

// What went wrong, in Japanese, with the system's own text after it where it has one.
std::string fault_text(const FileRead& r);
// A system error number in Japanese for the common cases, with the system's text after it:
// "空き容量がありません (No space left on device)".
std::string errno_text(int err);

// A new file of our own named `tmp` in the folder `at` (AT_FDCWD: a path from the working
// folder): a stale one is removed first, and the new one is created exclusively and never
// through a link, so a planted NAME.new cannot redirect the write. Returns the descriptor,
// or -1 with errno set.
int create_new(int at, const char* tmp);
// Writes all of `bytes` to `fd`; empty on success, else what went wrong (as errno_text).
std::string write_bytes(int fd, const std::string& bytes);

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
