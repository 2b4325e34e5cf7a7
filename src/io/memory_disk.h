// A folder kept in memory behind the calls of Disk: the benchmark bot and the soak save
// there, a death every few presses, so that what is measured is the rules and the save
// routine's own work, not the kernel's. Every call behaves as the system's does for the
// cases a save meets (a name taken, a folder in the way, a file that is not there, a link
// that shares its file, two names exchanged), and a test can make any call fail as the
// system would, with its errno. Files are created with the bits 0644.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "io/files.h"
#include "io/text_hash.h"

namespace sol {

class MemoryDisk final : public Disk {
  public:
    enum class Step { open_folder, create, stat, chmod, write, sync, close, link, rename, unlink };

    // A folder the files may be written in (its path as the game builds it).
    void add_folder(const std::string& path);
    // A file put there as it is, with its bits.
    void put(const std::string& path, std::string bytes, mode_t mode = 0644);
    // The file at `path`, or nullptr.
    const std::string* bytes(const std::string& path) const;
    mode_t mode(const std::string& path) const;
    // The files held, by path.
    std::map<std::string, std::string> files() const;

    // The `nth` call from now of `step` (1: the next one) fails with `err`.
    void fail(Step step, int err, int nth = 1);
    // How many calls have been made, every kind together.
    std::uint64_t steps = 0;

    int open_folder(const char* path) override;
    int create_exclusive(int at, const char* name) override;
    int stat_at(int at, const char* name, struct stat& st) override;
    int stat_fd(int fd, struct stat& st) override;
    int chmod(int fd, mode_t mode) override;
    std::string write_bytes(int fd, const std::string& bytes) override;
    int sync(int fd) override;
    int close(int fd) override;
    int link_at(int at, const char* from, const char* to) override;
    int rename_at(int at, const char* from, const char* to, unsigned flags) override;
    int unlink_at(int at, const char* name) override;
    std::string path_in(int at, const std::string& name) override;
    FileRead read(const std::filesystem::path& path) override;
    int new_file_bits() override { return 0644; }
    int process_id() override { return 4242; }  // asked at every save: no system call

  private:
    struct Node {
        std::string bytes;
        mode_t mode = 0644;
        ino_t ino = 0;
        long long mtime = 0;
    };
    // A descriptor: a folder held open, or a file open for writing. A closed one (fd -1)
    // keeps its room for the next, as a save opens and closes the same few at every death.
    struct Open {
        int fd = -1;
        std::string folder;          // a folder held open
        std::shared_ptr<Node> file;  // or a file open for writing
    };
    // Paths are looked up by their text, whatever holds it. The paths of one folder share
    // all but their ends: a path is told from the others by its length, its start and its
    // last 24 bytes, cheaper than a hash of every byte (a save looks up some ten); the few
    // that share them are told apart by the whole path.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return sampled_hash(s, 32, [](std::size_t n) {
                return std::array<std::size_t, 4>{0, n - 24, n - 16, n - 8};
            });
        }
    };
    template <class T>
    using ByPath = std::unordered_map<std::string, T, PathHash, std::equal_to<>>;

    // Counts the call and says whether it fails now (errno then set).
    bool failing(Step step);
    // The path `name` names from the folder `at`, into `out`: false (errno set) when `at` is
    // no folder.
    bool path_of(int at, const char* name, std::string& out) const;
    bool folder_of_exists(std::string_view path) const;
    Open* open_at(int fd);
    Open& new_open();
    std::shared_ptr<Node> node();
    void fill(struct stat& st, const Node& n) const;

    ByPath<std::shared_ptr<Node>> files_;
    ByPath<int> folders_;
    std::vector<Open> open_;
    // the paths of the call being made, kept from call to call for their room
    std::string path_, other_path_;
    int next_fd_ = 1000;
    ino_t next_ino_ = 1;
    long long clock_ = 0;
    struct Failure {
        Step step;
        int err;
        int left;
    };
    std::map<int, Failure> failures_;
    int next_failure_ = 0;
};

}  // namespace sol
