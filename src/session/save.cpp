#include "session/save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <system_error>

#include "core/new_game.h"
#include "io/codec.h"
#include "io/files.h"
#include "io/reader.h"
#include "session/ranking.h"

namespace sol {
namespace {

// my.dat's lines in file order: the name, then the numbers.
template <class T, class N>
void each_saved_field(Tmy& m, T&& on_text, N&& on_number) {
    for (const TmyField& f : kTmyFields) {
        if (f.text) {
            on_text(m.*f.text);
            continue;
        }
        i32* p = f.first(m);
        for (int i = 0; i < f.saved; ++i) on_number(p[i]);
    }
}

SaveRead read_fields(Tmy& m, Reader& r) {
    SaveRead got;
    each_saved_field(
        m,
        [&](std::string& text) {
            got.name_cp932 = r.raw_text();
            text = utf8_from_cp932(got.name_cp932);
        },
        [&](i32& v) { v = r.number(); });
    got.short_file = r.ran_out();
    return got;
}

std::string describe(const LoadError& e) {
    std::string where = e.file;
    if (e.line > 0) where += " の " + std::to_string(e.line) + " 行目";
    return where + ": " + e.what();
}

// What is done with the file a save replaces.
enum class Keep {
    nothing,
    bak,    // kept as NAME.bak, the one before the last save
    short_  // kept as NAME.short, and NAME.bak left as it is
};

std::filesystem::path with_suffix(const std::filesystem::path& p, const char* suffix) {
    std::filesystem::path q = p;
    q += suffix;
    return q;
}

std::string write_file(const std::filesystem::path& path, const std::string& bytes,
                       Keep keep = Keep::nothing);

// The folder a file is written in, held open while it is written: every step names the
// file within it, so the folder's path is looked up once. A folder that cannot be opened
// is reached by the whole path each time, and is not flushed.
struct Folder {
    int fd = -1;
    std::string name;  // the file's name as the steps give it
    explicit Folder(const std::filesystem::path& path) {
        fd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        name = fd >= 0 ? path.filename().string() : path.string();
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        if (fd >= 0) ::close(fd);
    }
    int at() const { return fd >= 0 ? fd : AT_FDCWD; }
};

// Gives the file at `path`, held in `dir`, a second name with `suffix` (replacing what was
// there), by a link where the folder allows one, else by a copy.
void keep_aside(const Folder& dir, const std::filesystem::path& path, const char* suffix) {
    const std::string aside = dir.name + suffix;
    const std::string tmp = aside + ".new";
    const int at = dir.at();
    int linked = ::linkat(at, dir.name.c_str(), at, tmp.c_str(), 0);
    if (linked != 0 && errno == EEXIST) {  // a stale one from a save that stopped midway
        ::unlinkat(at, tmp.c_str(), 0);
        linked = ::linkat(at, dir.name.c_str(), at, tmp.c_str(), 0);
    }
    if (linked == 0) {
        if (::renameat(at, tmp.c_str(), at, aside.c_str()) != 0) ::unlinkat(at, tmp.c_str(), 0);
        return;
    }
    FileRead old = read_file(path);
    if (old.ok()) write_file(with_suffix(path, suffix), old.bytes);
}

// Writes a whole file safely: a new file beside it, flushed to disk, renamed over the old,
// which keeps its permission bits and, as `keep` says, a second name. Returns an empty
// text on success, else what went wrong.
std::string write_file(const std::filesystem::path& path, const std::string& bytes, Keep keep) {
    const Folder dir(path);
    const int at = dir.at();
    const std::string tmp = dir.name + ".new";
    int fd = create_new(at, tmp.c_str());
    if (fd < 0) return errno_text(errno);
    struct stat old {};
    const bool had_old = ::fstatat(at, dir.name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode);
    if (had_old) ::fchmod(fd, old.st_mode & 07777);
    std::string why = write_bytes(fd, bytes);
    if (why.empty() && ::fsync(fd) != 0) why = errno_text(errno);
    if (::close(fd) != 0 && why.empty()) why = errno_text(errno);
    if (!why.empty()) {
        ::unlinkat(at, tmp.c_str(), 0);
        return why;
    }
    if (had_old && keep != Keep::nothing)
        keep_aside(dir, path, keep == Keep::bak ? ".bak" : ".short");
    if (::renameat(at, tmp.c_str(), at, dir.name.c_str()) != 0) {
        why = errno_text(errno);
        ::unlinkat(at, tmp.c_str(), 0);
        return why;
    }
    if (dir.fd >= 0) ::fsync(dir.fd);
    return {};
}

// Puts a save that failed to load out of harm's way, so closing cannot overwrite it.
std::filesystem::path set_aside(const std::filesystem::path& save) {
    std::error_code ec;
    std::filesystem::path to = with_suffix(save, ".broken");
    for (int n = 2; std::filesystem::exists(to, ec); ++n)
        to = with_suffix(save, (".broken" + std::to_string(n)).c_str());
    std::filesystem::rename(save, to, ec);
    return ec ? std::filesystem::path() : to;
}

}  // namespace

std::string save_text(const Tmy& m, const std::string* name_cp932) {
    // A death saves, and a hero dies often: the numbers are written straight into the
    // buffer, each field's room (11 digits and CR LF a number) made once.
    std::string out;
    out.reserve(m.player_name.size() + 2 + 13 * 1104);
    for (const TmyField& f : kTmyFields) {
        if (f.text) {
            out += name_cp932 ? *name_cp932 : cp932_from_utf8(m.*f.text);
            out += "\r\n";
            continue;
        }
        const i32* v = f.first(const_cast<Tmy&>(m));
        const std::size_t at = out.size();
        out.resize(at + 13 * std::size_t(f.saved));
        char* p = out.data() + at;
        for (int i = 0; i < f.saved; ++i) {
            p = std::to_chars(p, p + 11, v[i]).ptr;
            *p++ = '\r';
            *p++ = '\n';
        }
        out.resize(std::size_t(p - out.data()));
    }
    return out;
}

SaveRead read_save(Tmy& m, std::string bytes, const std::string& name) {
    Reader r(std::move(bytes), name);
    return read_fields(m, r);
}

void load_game(Game& g) {
    const std::filesystem::path save = g.save_file();
    bool fresh = false;
    try {
        Reader r = Reader::open(save, g.save_name());
        SaveRead got = read_fields(g.my, r);
        g.saved_name_cp932 = std::move(got.name_cp932);
        g.saved_name_utf8 = g.my.player_name;
        g.save_was_short = got.short_file;
        g.short_kept = false;
    } catch (const LoadError& e) {
        if (e.fault == ReadFault::missing) {
            // no save yet: the hero starts from a new game once the tables are read
            fresh = true;
            g.error(describe(e) + "\r新しいゲームの状態から始めます。");
        } else if (e.fault != ReadFault::none) {
            // the save may be whole and only out of reach: it stays where it is, untouched
            g.error(describe(e) +
                    "\rセーブファイルはそのままにしてあります。\rゲームを始められません。");
            g.startup_failed = true;
            return;
        } else {
            std::filesystem::path kept = set_aside(save);
            std::string msg = describe(e) + "\r読み込みはここで止まりました。";
            msg += kept.empty() ? "\rセーブファイルを退避できませんでした。"
                                : "\rもとのセーブファイルは " + kept.filename().string() +
                                      " として残してあります。";
            msg += "\rデータファイルが読み込まれていないため、ゲームを始められません。";
            g.error(msg);
            g.startup_failed = true;  // the tables after my.dat were not read
            return;
        }
    } catch (const std::bad_alloc&) {
        g.error(g.save_name() +
                ": 読み込むためのメモリが足りません\rセーブファイルはそのままにしてあります。"
                "\rゲームを始められません。");
        g.startup_failed = true;
        return;
    }
    try {
        load_tables(g.tables, g.root / "dat");
    } catch (const LoadError& e) {
        std::string msg = describe(e) + "\rゲームを始められません。";
        g.error(msg);
        g.startup_failed = true;
        return;
    } catch (const std::bad_alloc&) {
        g.error("データファイルを読み込むためのメモリが足りません\rゲームを始められません。");
        g.startup_failed = true;
        return;
    }
    std::vector<std::string> missing = check_tables(g.tables);
    if (!missing.empty()) {
        std::string msg;
        for (const auto& s : missing) msg += s + "\r";
        msg += "ゲームを始められません。";
        g.error(msg);
        g.startup_failed = true;
        return;
    }
    if (fresh) new_game(g);
}

std::string save_probe(const Game& g) {
    const std::filesystem::path tmp = with_suffix(g.save_file(), ".new");
    int fd = create_new(AT_FDCWD, tmp.c_str());
    if (fd < 0) return errno_text(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return {};
}

bool save_game(Game& g) {
    const bool same_name = !g.saved_name_utf8.empty() && g.my.player_name == g.saved_name_utf8;
    // The first save after a short file keeps that file aside as my.dat.short; for the rest
    // of the run my.dat.bak stays the good save from before it.
    const Keep keep = !g.save_was_short ? Keep::bak : g.short_kept ? Keep::nothing : Keep::short_;
    std::string why =
        write_file(g.save_file(), save_text(g.my, same_name ? &g.saved_name_cp932 : nullptr), keep);
    if (!why.empty()) {
        std::string msg = g.save_name() + " に保存できませんでした: " + why +
                          "\rこれまでのセーブファイルはそのまま残っています。";
        g.error(msg);
        return false;
    }
    g.short_kept = g.save_was_short;
    if (g.my.point > 10000) {
        why = write_file(g.ranking_file(), cp932_from_utf8(ranking_text(g)));
        if (!why.empty()) {
            std::string msg = "投稿.txt を書けませんでした: " + why + "\r(セーブは完了しています)";
            g.error(msg);
        }
    }
    return true;
}

}  // namespace sol
