#include "io/memory_disk.h"

#include <fcntl.h>
#include <linux/fs.h>

#include <cerrno>

namespace sol {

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
    st.st_mtim.tv_nsec = long(n.mtime % 1000000000);
    st.st_mtim.tv_sec = time_t(n.mtime / 1000000000);
}

void MemoryDisk::add_folder(const std::string& path) {
    folders_[path] = 0;
}

void MemoryDisk::put(const std::string& path, std::string bytes, mode_t mode) {
    auto n = node();
    n->bytes = std::move(bytes);
    n->mode = mode;
    files_[path] = n;
}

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
        if (it->second.step != step || --it->second.left > 0) continue;
        errno = it->second.err;
        failures_.erase(it);
        return true;
    }
    return false;
}

std::string MemoryDisk::path_of(int at, const char* name) const {
    if (at == AT_FDCWD || name[0] == '/') return name;
    auto it = open_.find(at);
    if (it == open_.end() || it->second.file) {
        errno = EBADF;
        return {};
    }
    return it->second.folder + "/" + name;
}

std::string MemoryDisk::path_in(int at, const std::string& name) {
    const std::string p = path_of(at, name.c_str());
    return p.empty() ? name : p;
}

bool MemoryDisk::folder_of_exists(const std::string& path) const {
    const std::size_t slash = path.rfind('/');
    return slash != std::string::npos && folders_.count(path.substr(0, slash)) > 0;
}

int MemoryDisk::open_folder(const char* path) {
    if (failing(Step::open_folder)) return -1;
    if (folders_.count(path) == 0) {
        errno = files_.count(path) ? ENOTDIR : ENOENT;
        return -1;
    }
    open_[next_fd_] = Open{path, nullptr};
    return next_fd_++;
}

int MemoryDisk::create_exclusive(int at, const char* name) {
    if (failing(Step::create)) return -1;
    const std::string path = path_of(at, name);
    if (path.empty()) return -1;
    if (!folder_of_exists(path)) {
        errno = ENOENT;
        return -1;
    }
    if (files_.count(path) || folders_.count(path)) {
        errno = EEXIST;
        return -1;
    }
    auto n = node();
    files_[path] = n;
    open_[next_fd_] = Open{{}, n};
    return next_fd_++;
}

int MemoryDisk::stat_at(int at, const char* name, struct stat& st) {
    if (failing(Step::stat)) return -1;
    const std::string path = path_of(at, name);
    if (path.empty()) return -1;
    if (auto it = files_.find(path); it != files_.end()) {
        fill(st, *it->second);
        return 0;
    }
    if (folders_.count(path)) {
        st = {};
        st.st_mode = S_IFDIR | 0755;
        return 0;
    }
    errno = ENOENT;
    return -1;
}

int MemoryDisk::stat_fd(int fd, struct stat& st) {
    if (failing(Step::stat)) return -1;
    auto it = open_.find(fd);
    if (it == open_.end()) {
        errno = EBADF;
        return -1;
    }
    if (it->second.file) {
        fill(st, *it->second.file);
    } else {
        st = {};
        st.st_mode = S_IFDIR | 0755;
    }
    return 0;
}

int MemoryDisk::chmod(int fd, mode_t mode) {
    if (failing(Step::chmod)) return -1;
    auto it = open_.find(fd);
    if (it == open_.end() || !it->second.file) {
        errno = EBADF;
        return -1;
    }
    it->second.file->mode = mode & 07777;
    return 0;
}

std::string MemoryDisk::write_bytes(int fd, const std::string& bytes) {
    if (failing(Step::write)) return errno_text(errno);
    auto it = open_.find(fd);
    if (it == open_.end() || !it->second.file) return errno_text(EBADF);
    it->second.file->bytes.append(bytes);
    it->second.file->mtime = ++clock_;
    return {};
}

int MemoryDisk::sync(int fd) {
    if (failing(Step::sync)) return -1;
    if (open_.count(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    return 0;
}

int MemoryDisk::close(int fd) {
    const bool fails = failing(Step::close);
    if (open_.erase(fd) == 0) {  // a close that fails still closes, as the system's does
        errno = EBADF;
        return -1;
    }
    return fails ? -1 : 0;
}

int MemoryDisk::link_at(int at, const char* from, const char* to) {
    if (failing(Step::link)) return -1;
    const std::string a = path_of(at, from), b = path_of(at, to);
    if (a.empty() || b.empty()) return -1;
    auto it = files_.find(a);
    if (it == files_.end()) {
        errno = folders_.count(a) ? EPERM : ENOENT;
        return -1;
    }
    if (files_.count(b) || folders_.count(b)) {
        errno = EEXIST;
        return -1;
    }
    files_[b] = it->second;
    return 0;
}

int MemoryDisk::rename_at(int at, const char* from, const char* to, unsigned flags) {
    if (failing(Step::rename)) return -1;
    const std::string a = path_of(at, from), b = path_of(at, to);
    if (a.empty() || b.empty()) return -1;
    auto it = files_.find(a);
    if (it == files_.end()) {
        errno = folders_.count(a) ? EISDIR : ENOENT;  // only files are renamed here
        return -1;
    }
    auto there = files_.find(b);
    if (flags & RENAME_EXCHANGE) {
        if (there == files_.end()) {
            errno = ENOENT;
            return -1;
        }
        std::swap(it->second, there->second);
        return 0;
    }
    if (folders_.count(b)) {
        errno = (flags & RENAME_NOREPLACE) ? EEXIST : EISDIR;
        return -1;
    }
    if (there != files_.end() && (flags & RENAME_NOREPLACE)) {
        errno = EEXIST;
        return -1;
    }
    if (a == b || (there != files_.end() && there->second == it->second))
        return 0;  // two names of one file: nothing to do, as the system does nothing
    std::shared_ptr<Node> n = it->second;
    files_.erase(it);
    files_[b] = std::move(n);
    return 0;
}

int MemoryDisk::unlink_at(int at, const char* name) {
    if (failing(Step::unlink)) return -1;
    const std::string path = path_of(at, name);
    if (path.empty()) return -1;
    if (files_.erase(path) == 1) return 0;
    errno = folders_.count(path) ? EISDIR : ENOENT;
    return -1;
}

FileRead MemoryDisk::read(const std::filesystem::path& path) {
    FileRead r;
    auto it = files_.find(path.string());
    if (it != files_.end()) {
        r.bytes = it->second->bytes;
        struct stat st {};
        fill(st, *it->second);
        r.id = FileId{st.st_dev, st.st_ino, st.st_size, it->second->mtime};
    } else if (folders_.count(path.string())) {
        r.fault = ReadFault::folder;
    } else {
        r.err = ENOENT;
        r.fault = ReadFault::missing;
    }
    return r;
}

}  // namespace sol
