/*
 * Keeps the hero's record in dat/my.dat as text, one value a line, and brings it back at start-up.
 * Writing and reading walk the same field table, so the order of lines cannot differ between them.
 * Loading takes the save first, the tables second, and a new game last if there was no save, since
 * the new hero's name comes from the tables. A failure other than a missing save sets
 * startup_failed and ends the loading. A save is written beside the old file and renamed over it
 * before the ranking text is tried.
 */
#include "core/save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "core/codec.h"
#include "core/new_game.h"
#include "core/ranking.h"
#include "core/reader.h"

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
        // A number field is a run: its first f.saved values go to the file, so changing that count
        // shifts the lines that follow.
        i32* p = f.first(m);
        for (int i = 0; i < f.saved; ++i) on_number(p[i]);
    }
}

// Values are stored as they are read, so an exception from the reader leaves the earlier fields
// replaced and the later ones as they were.
void read_fields(Tmy& m, Reader& r) {
    each_saved_field(
        m, [&](std::string& text) { text = r.text(); }, [&](i32& v) { v = r.number(); });
}

std::string describe(const LoadError& e) {
    std::string where = e.file;
    if (e.line > 0) where += " の " + std::to_string(e.line) + " 行目";
    return where + ": " + e.what();
}

// Writes a whole file safely: a new file beside it, flushed to disk, renamed over the old.
// Returns an empty text on success, else what went wrong.
std::string write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path tmp = path;
    tmp += ".new";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // write may take only part of the bytes, so the loop goes on from where it stopped; a
        // result of 0 is reported as a full disk.
        if (n <= 0) {
            // The reason is taken first, because close and unlink can change errno.
            std::string why = std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(tmp.c_str());
            return why;
        }
        p += n;
        left -= std::size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return why;
    }
    // Until this rename the old file stands whole. The temporary is in the same folder because
    // rename cannot cross file systems.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return why;
    }
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// Puts a save that failed to load out of harm's way, so closing cannot overwrite it.
std::filesystem::path set_aside(const std::filesystem::path& save) {
    std::error_code ec;
    std::filesystem::path to = save;
    to += ".broken";
    // The names tried are my.dat.broken, my.dat.broken2, my.dat.broken3 and so on, so a file kept
    // earlier is not replaced.
    for (int n = 2; std::filesystem::exists(to, ec); ++n) {
        to = save;
        to += ".broken" + std::to_string(n);
    }
    std::filesystem::rename(save, to, ec);
    return ec ? std::filesystem::path() : to;
}

}  // namespace

std::string save_text(const Tmy& m) {
    std::string out;
    out.reserve(m.player_name.size() + 13 * 1104);
    each_saved_field(
        const_cast<Tmy&>(m),
        [&](std::string& text) {
            out += cp932_from_utf8(text);
            out += "\r\n";
        },
        [&](i32& v) {
            char buf[16];
            // The longest value, -2147483648, takes 11 characters, so it fits the 12 given, and CR
            // LF still fits in the 16.
            char* end = std::to_chars(buf, buf + 12, v).ptr;
            *end++ = '\r';
            *end++ = '\n';
            out.append(buf, end);
        });
    return out;
}

void read_save(Tmy& m, std::string bytes, const std::string& name) {
    Reader r(std::move(bytes), name);
    read_fields(m, r);
}

void load_game(Game& g) {
    const std::filesystem::path save = g.dat("my.dat");
    bool fresh = false;
    try {
        Reader r = Reader::open(save, "dat/my.dat");
        read_fields(g.my, r);
    } catch (const LoadError& e) {
        std::error_code ec;
        // Only a file that is not there counts as a first start; one that is there but cannot be
        // read is moved aside and stops the start.
        if (!std::filesystem::exists(save, ec)) {
            // no save yet: the hero starts from a new game once the tables are read
            fresh = true;
            g.error(describe(e) + "\r新しいゲームの状態から始めます。");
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
    }
    try {
        load_tables(g.tables, g.root / "dat");
    } catch (const LoadError& e) {
        std::string msg = describe(e) + "\rゲームを始められません。";
        g.error(msg);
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

bool save_game(Game& g) {
    std::string why = write_file(g.dat("my.dat"), save_text(g.my));
    if (!why.empty()) {
        std::string msg = "dat/my.dat に保存できませんでした: " + why +
                          "\rこれまでのセーブファイルはそのまま残っています。";
        g.error(msg);
        return false;
    }
    // The ranking file needs 10001 points or more, and failing to write it still returns true
    // because the save is done.
    if (g.my.point > 10000) {
        why = write_file(g.root / "投稿.txt", cp932_from_utf8(ranking_text(g)));
        if (!why.empty()) {
            std::string msg = "投稿.txt を書けませんでした: " + why + "\r(セーブは完了しています)";
            g.error(msg);
        }
    }
    return true;
}

}  // namespace sol
