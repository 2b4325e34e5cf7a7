/*
 * Keeps files as nodes in a map from full path to shared pointer and answers the calls of a save
 * from that map. A call that has a Step first passes failing(), which counts it and may inject an
 * error, then finds its descriptor or builds its path with path_of, then changes the map or the
 * node. Names and descriptors share a node, so an open file outlives the loss of its name, as an
 * inode does. The path buffers and the clock are shared by the calls without a lock, so calls on
 * one object must not overlap.
 */
#include "io/memory_disk.h"

#include <fcntl.h>
#include <linux/fs.h>

#include <cerrno>

namespace sol {

// Inode numbers only grow and are not given out again, so a replaced file can't be mistaken for
// its successor. The clock is a counter that ticks at each creation and write, so two changes
// never show the same time.
std::shared_ptr<MemoryDisk::Node> MemoryDisk::node() {
    auto n = std::make_shared<Node>();
    n->ino = next_ino_++;
    n->mtime = ++clock_;
    return n;
}

void MemoryDisk::fill(struct stat& st, const Node& n) const {
    st = {};
    st.st_mode = S_IFREG | n.mode;
    st.st_size = off_t(n.bytes.size());
    st.st_dev = 1;
    st.st_ino = n.ino;
    // The counter is split as nanoseconds: 1500000000 becomes 1 s and 500000000 ns. read() reports
    // the unsplit count, so both describe the same instant.
    st.st_mtim.tv_nsec = long(n.mtime % 1000000000);
    st.st_mtim.tv_sec = time_t(n.mtime / 1000000000);
}

void MemoryDisk::add_folder(const std::string& path) {
    folders_[path] = 0;
}

void MemoryDisk::put(const std::string& path, std::string bytes, mode_t mode) {
    // A fresh node replaces what the path held, so a descriptor open on the earlier file keeps the
    // earlier bytes. The folder isn't checked here, unlike in create_exclusive.
    auto n = node();
    n->bytes = std::move(bytes);
    n->mode = mode;
    files_[path] = n;
}

// The pointer leads into the node itself: later writes show through it, and it dangles once the
// last name and descriptor of that file are gone.
const std::string* MemoryDisk::bytes(const std::string& path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second->bytes;
}

mode_t MemoryDisk::mode(const std::string& path) const {
    auto it = files_.find(path);
    return it == files_.end() ? 0 : it->second->mode;
}

std::map<std::string, std::string> MemoryDisk::files() const {
    std::map<std::string, std::string> out;
    for (const auto& [path, n] : files_) out[path] = n->bytes;
    return out;
}

void MemoryDisk::fail(Step step, int err, int nth) {
    failures_[next_failure_++] = Failure{step, err, nth};
}

bool MemoryDisk::failing(Step step) {
    ++steps;
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        // Only entries of this step count down. With nth 3, left goes 2, 1, 0 and the third call
        // fails; the entry is then erased, so each failure strikes once.
        if (it->second.step != step || --it->second.left > 0) continue;
        errno = it->second.err;
        failures_.erase(it);
        return true;
    }
    return false;
}

MemoryDisk::Open* MemoryDisk::open_at(int fd) {
    for (Open& o : open_)
        if (o.fd == fd) return &o;
    return nullptr;
}

// A closed slot is reused but gets a new number, so an old descriptor doesn't reach the new file.
// The reference holds only until the next new_open, because the vector may move when it grows.
MemoryDisk::Open& MemoryDisk::new_open() {
    for (Open& o : open_)
        if (o.fd < 0) {
            o.fd = next_fd_++;
            return o;
        }
    Open& o = open_.emplace_back();
    o.fd = next_fd_++;
    return o;
}

bool MemoryDisk::path_of(int at, const char* name, std::string& out) const {
    // An absolute name ignores the folder, as openat does. Otherwise "/g/dat" and "my.dat" give
    // "/g/dat/my.dat". Nothing is normalised, so "/g//dat" would be a different key.
    if (at == AT_FDCWD || name[0] == '/') {
        out.assign(name);
        return !out.empty();
    }
    const Open* o = nullptr;
    for (const Open& each : open_)
        if (each.fd == at) o = &each;
    if (!o || o->file) {
        errno = EBADF;
        return false;
    }
    out.assign(o->folder).append(1, '/').append(name);
    return true;
}

std::string MemoryDisk::path_in(int at, const std::string& name) {
    std::string p;
    return path_of(at, name.c_str(), p) ? p : name;
}

// Only the immediate parent is looked up, by its exact text as given to add_folder; a path without
// a slash has no parent and is refused.
bool MemoryDisk::folder_of_exists(std::string_view path) const {
    const std::size_t slash = path.rfind('/');
    return slash != std::string_view::npos &&
           folders_.find(path.substr(0, slash)) != folders_.end();
}

int MemoryDisk::open_folder(const char* path) {
    if (failing(Step::open_folder)) return -1;
    const std::string_view p(path);
    if (folders_.find(p) == folders_.end()) {
        errno = files_.find(p) != files_.end() ? ENOTDIR : ENOENT;
        return -1;
    }
    Open& o = new_open();
    o.folder.assign(p);
    return o.fd;
}

int MemoryDisk::create_exclusive(int at, const char* name) {
    if (failing(Step::create)) return -1;
    if (!path_of(at, name, path_)) return -1;
    if (!folder_of_exists(path_)) {
        errno = ENOENT;
        return -1;
    }
    if (folders_.find(path_) != folders_.end()) {
        errno = EEXIST;
        return -1;
    }
    // One lookup both tests for the name and claims it. The new entry holds a null pointer until
    // the node is assigned below, and the other calls dereference that pointer untested, so
    // nothing may return in between.
    const auto [it, made] = files_.try_emplace(path_);
    if (!made) {
        errno = EEXIST;
        return -1;
    }
    it->second = node();
    Open& o = new_open();
    o.file = it->second;
    return o.fd;
}

// This shares Step::stat with stat_fd, so an injected failure counts calls of both kinds.
int MemoryDisk::stat_at(int at, const char* name, struct stat& st) {
    if (failing(Step::stat)) return -1;
    if (!path_of(at, name, path_)) return -1;
    if (auto it = files_.find(path_); it != files_.end()) {
        fill(st, *it->second);
        return 0;
    }
    if (folders_.find(path_) != folders_.end()) {
        st = {};
        // For a folder only the mode is filled in; size, device and inode stay 0.
        st.st_mode = S_IFDIR | 0755;
        return 0;
    }
    errno = ENOENT;
    return -1;
}

int MemoryDisk::stat_fd(int fd, struct stat& st) {
    if (failing(Step::stat)) return -1;
    const Open* o = open_at(fd);
    if (!o) {
        errno = EBADF;
        return -1;
    }
    if (o->file) {
        fill(st, *o->file);
    } else {
        st = {};
        st.st_mode = S_IFDIR | 0755;
    }
    return 0;
}

int MemoryDisk::chmod(int fd, mode_t mode) {
    if (failing(Step::chmod)) return -1;
    Open* o = open_at(fd);
    if (!o || !o->file) {
        errno = EBADF;
        return -1;
    }
    // Only permission and special bits are stored; fill() adds the file type.
    o->file->mode = mode & 07777;
    return 0;
}

std::string MemoryDisk::write_bytes(int fd, const std::string& bytes) {
    if (failing(Step::write)) return errno_text(errno);
    Open* o = open_at(fd);
    if (!o || !o->file) return errno_text(EBADF);
    // There is no file offset: bytes go at the end, which suits a file that create_exclusive made
    // empty. An injected failure returns before this, so it leaves no partial write.
    o->file->bytes.append(bytes);
    o->file->mtime = ++clock_;
    return {};
}

int MemoryDisk::sync(int fd) {
    if (failing(Step::sync)) return -1;
    if (!open_at(fd)) {
        errno = EBADF;
        return -1;
    }
    return 0;
}

int MemoryDisk::close(int fd) {
    // Asked before the descriptor is looked up, so the call is counted and the slot is freed even
    // when the result is a failure.
    const bool fails = failing(Step::close);
    Open* o = open_at(fd);
    if (!o) {  // a close that fails still closes, as the system's does
        errno = EBADF;
        return -1;
    }
    o->fd = -1;
    // Dropping the node matters beyond memory: an empty file pointer is what marks a slot as a
    // folder when open_folder reuses it. The old folder text may stay, since a set file pointer is
    // tested first.
    o->file.reset();
    return fails ? -1 : 0;
}

int MemoryDisk::link_at(int at, const char* from, const char* to) {
    if (failing(Step::link)) return -1;
    if (!path_of(at, from, path_) || !path_of(at, to, other_path_)) return -1;
    auto it = files_.find(path_);
    if (it == files_.end()) {
        errno = folders_.find(path_) != folders_.end() ? EPERM : ENOENT;
        return -1;
    }
    if (files_.find(other_path_) != files_.end() || folders_.find(other_path_) != folders_.end()) {
        errno = EEXIST;
        return -1;
    }
    // Both names now hold one node, so a write or chmod shows under each. The pointer is copied
    // out first because the insertion may rehash and invalidate the iterator.
    std::shared_ptr<Node> n = it->second;
    files_.try_emplace(other_path_, std::move(n));
    return 0;
}

int MemoryDisk::rename_at(int at, const char* from, const char* to, unsigned flags) {
    if (failing(Step::rename)) return -1;
    if (!path_of(at, from, path_) || !path_of(at, to, other_path_)) return -1;
    const std::string& a = path_;
    const std::string& b = other_path_;
    auto it = files_.find(a);
    if (it == files_.end()) {
        errno = folders_.find(a) != folders_.end() ? EISDIR : ENOENT;  // only files are renamed
        return -1;
    }
    auto there = files_.find(b);
    if (flags & RENAME_EXCHANGE) {
        if (there == files_.end()) {
            errno = ENOENT;
            return -1;
        }
        // The names stay and their nodes change places, so neither path is ever without a file.
        std::swap(it->second, there->second);
        return 0;
    }
    if (folders_.find(b) != folders_.end()) {
        errno = (flags & RENAME_NOREPLACE) ? EEXIST : EISDIR;
        return -1;
    }
    if (there != files_.end() && (flags & RENAME_NOREPLACE)) {
        errno = EEXIST;
        return -1;
    }
    // This must come before the move: with a equal to b, the code below would move the pointer
    // onto itself and then erase the file's only entry.
    if (a == b || (there != files_.end() && there->second == it->second))
        return 0;  // two names of one file: nothing to do, as the system does nothing
    if (there != files_.end()) {
        // The replaced node loses this name only; another link or an open descriptor still keeps
        // it alive.
        there->second = std::move(it->second);
        files_.erase(it);
    } else {
        // the entry itself takes the new name: nothing is made or dropped on the way
        auto entry = files_.extract(it);
        entry.key() = b;
        files_.insert(std::move(entry));
    }
    return 0;
}

int MemoryDisk::unlink_at(int at, const char* name) {
    if (failing(Step::unlink)) return -1;
    if (!path_of(at, name, path_)) return -1;
    if (auto it = files_.find(path_); it != files_.end()) {
        files_.erase(it);
        return 0;
    }
    errno = folders_.find(path_) != folders_.end() ? EISDIR : ENOENT;
    return -1;
}

// Reading bypasses failing(), so it is neither counted nor made to fail by a test.
FileRead MemoryDisk::read(const std::filesystem::path& path) {
    FileRead r;
    const std::string& p = path.native();
    auto it = files_.find(p);
    if (it != files_.end()) {
        r.bytes = it->second->bytes;
        struct stat st {};
        fill(st, *it->second);
        // A write changes the time and a replacement changes the inode, so either makes this
        // identity differ from one taken earlier; chmod alone does not.
        r.id = FileId{st.st_dev, st.st_ino, st.st_size, it->second->mtime};
    } else if (folders_.find(p) != folders_.end()) {
        r.fault = ReadFault::folder;
    } else {
        r.err = ENOENT;
        r.fault = ReadFault::missing;
    }
    return r;
}

}  // namespace sol
