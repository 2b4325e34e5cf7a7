#include "session/save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "core/new_game.h"
#include "io/codec.h"
#include "io/files.h"
#include "io/reader.h"
#include "session/language.h"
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

// The file, the line when there is one, and what went wrong, in the language played (the
// faults of a file have entries of their own; a fault that names a system error or a
// value read is given as the reader wrote it).
std::string describe(const Game& g, const LoadError& e) {
    const char* why = g.tr(e.what());
    if (e.line > 0)
        return g.say("{file} の {line} 行目: {why}",
                     {{"file", e.file}, {"line", std::to_string(e.line)}, {"why", why}});
    return g.say("{file}: {why}", {{"file", e.file}, {"why", why}});
}

// What the start and the saves tell the player about the save's own files.
// What the start and the saves tell the player about the save's own files, each filled in
// the language played (Game::say).
constexpr const char* kShortSave =
    N_("{save} は途中で終わっていました。足りない値は 0 として読みました。"
       "\rもとのファイルは {kept} として残してあります。");
constexpr const char* kShortNotKept =
    N_("{save} は途中で終わっていました。足りない値は 0 として読みました。");
constexpr const char* kDamagedSave = N_(
    "{what}\r読み込みはここで止まりました。\rもとのセーブファイルは {kept} として残してあります。");
constexpr const char* kDamagedNotKept =
    N_("{what}\r読み込みはここで止まりました。\rセーブファイルを退避できませんでした。");
constexpr const char* kCannotStart =
    N_("\rデータファイルが読み込まれていないため、ゲームを始められません。");
constexpr const char* kWholeCopy =
    N_("最後にまるごと読めたセーブを {good} として残してあります。\rそちらから続けますか？"
       "\r(いいえで、{otherwise})");
constexpr const char* kOtherwiseShort = N_("読めたところまでで始めます");
constexpr const char* kOtherwiseDamaged = N_("ゲームを終了します");
constexpr const char* kOtherwiseMissing = N_("新しいゲームの状態から始めます");
constexpr const char* kAnotherSaved =
    N_("このゲームを始めたあとに、ほかのゲームが {save} に保存していました。"
       "\rそちらのセーブは {other} として残してあります。");

// The folder of a file, held open while its names are changed.
struct Folder {
    int fd = -1;
    explicit Folder(const std::filesystem::path& file) {
        fd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        if (fd >= 0) ::close(fd);
    }
};

// The reading of a save's bytes as a whole hero: false when the text is short or damaged.
bool loads_whole(const std::string& bytes, Tmy& m, SaveRead& got) {
    try {
        got = read_save(m, bytes, "");
        return !got.short_file;
    } catch (const LoadError&) {
        return false;
    }
}

// When my.dat did not load whole: the last save that did (my.dat.bak) is given a name no
// later save replaces, my.dat.good, and the player may go on from it. Returns true when the
// hero now is that save's.
bool offer_whole_copy(Game& g, const char* otherwise) {
    const std::filesystem::path save = g.save_file();
    std::filesystem::path bak = save;
    bak += ".bak";
    FileRead copy = read_file(bak);
    if (!copy.ok()) return false;
    Tmy hero;
    SaveRead got;
    if (!loads_whole(copy.bytes, hero, got)) return false;
    const Folder dir(save);
    if (dir.fd < 0) return false;
    // a copy kept before with the same bytes is the same copy
    std::string good;
    for (int n = 1; n < 1000 && good.empty(); ++n) {
        std::string name = "my.dat.good" + (n < 2 ? std::string() : std::to_string(n));
        FileRead there = read_file(save.parent_path() / name);
        if (there.fault == ReadFault::missing) break;
        if (there.ok() && there.bytes == copy.bytes) good = name;
    }
    if (good.empty()) good = link_aside(dir.fd, "my.dat.bak", "my.dat.good");
    if (good.empty()) good = "my.dat.bak";  // it could not be given a name of its own
    if (!g.confirm(g.say(kWholeCopy, {{"good", good}, {"otherwise", g.tr(otherwise)}})))
        return false;
    g.my = hero;
    g.slot.name_cp932 = std::move(got.name_cp932);
    g.slot.name_utf8 = g.my.player_name;
    g.slot.was_short = false;
    g.slot.short_kept = false;
    return true;
}

// A save that failed to load, moved out of harm's way, so closing cannot overwrite it.
std::string set_aside(const std::filesystem::path& save) {
    const Folder dir(save);
    if (dir.fd < 0) return {};
    return move_aside(dir.fd, save.filename().string(), save.filename().string() + ".broken");
}

}  // namespace

namespace {

// One number of my.dat with its CR LF, written at `p` (at most 13 bytes); returns its end.
char* put_number(char* p, i32 v) {
    if (v >= 0 && v <= 9) {  // most of a save: the counts of items not held
        *p++ = char('0' + v);
    } else {
        p = std::to_chars(p, p + 11, v).ptr;
    }
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// The pieces the kept text of a save is cut into, in file order: the name's line, or a run
// of at most kPieceNumbers numbers. A field of many entries is cut into runs of its own, and
// the single numbers between such fields make runs of their own, so that a change of a few
// numbers (what a death changes) formats again only the few runs that hold them.
struct Piece {
    bool text;             // the name's line, the field `field`; else a run of numbers:
    std::uint32_t field;   // its first field in kTmyFields
    std::uint32_t fields;  // the single numbers it holds, each a field; 0: entries of one
    std::uint32_t entry;   // and then the first of them
    std::uint32_t first;   // its first number among all the save's numbers, in file order
    std::uint32_t count;   // its numbers
    std::uint32_t run;     // the first run of a field of many entries: the runs it is cut into
};
constexpr std::uint32_t kPieceNumbers = 64;

const std::vector<Piece>& save_pieces() {
    static const std::vector<Piece> all = [] {
        std::vector<Piece> out;
        std::uint32_t at = 0;
        bool singles = false;  // the last piece is a run of single numbers, open to more
        for (std::uint32_t i = 0; i < kTmyFields.size(); ++i) {
            const TmyField& f = kTmyFields[i];
            if (f.text) {
                out.push_back({true, i, 0, 0, at, 0, 0});
                singles = false;
                continue;
            }
            const auto n = std::uint32_t(f.saved);
            if (n == 1) {
                if (singles && out.back().count < kPieceNumbers) {
                    ++out.back().count;
                    ++out.back().fields;
                } else {
                    out.push_back({false, i, 1, 0, at, 1, 0});
                    singles = true;
                }
            } else {
                for (std::uint32_t e = 0; e < n; e += kPieceNumbers)
                    out.push_back({false, i, 0, e, at + e, std::min(kPieceNumbers, n - e),
                                   e == 0 ? (n + kPieceNumbers - 1) / kPieceNumbers : 0});
                singles = false;
            }
            at += n;
        }
        return out;
    }();
    return all;
}

}  // namespace

std::string save_text(const Tmy& m, const std::string* name_cp932) {
    // A death saves, and a hero dies often: each field's numbers are written into room on
    // the stack (11 digits and CR LF a number) and appended at once, with no fill.
    std::string out;
    out.reserve(m.player_name.size() + 2 + 13 * 1104);
    char room[13 * kItems];
    static_assert(kItems >= kLand && kItems >= kSavedJobLv);
    for (const TmyField& f : kTmyFields) {
        if (f.text) {
            out += name_cp932 ? *name_cp932 : cp932_from_utf8(m.*f.text);
            out += "\r\n";
            continue;
        }
        const i32* v = f.read(m);
        char* p = room;
        for (int i = 0; i < f.saved && i < kItems; ++i) p = put_number(p, v[i]);
        out.append(room, std::size_t(p - room));
    }
    return out;
}

const std::string& save_text(SaveSlot::Kept& k, const Tmy& m, const std::string* name_cp932) {
    const std::vector<Piece>& pieces = save_pieces();
    // the name's bytes: given, or converted once for as long as the name stays the same
    if (!name_cp932) {
        if (!k.name_valid || k.name_utf8 != m.player_name) {
            k.name_cp932 = cp932_from_utf8(m.player_name);
            k.name_utf8 = m.player_name;
            k.name_valid = true;
        }
        name_cp932 = &k.name_cp932;
    }
    const std::string& name = *name_cp932;
    // room for the longest text these numbers could make (zeroed only when it grows)
    const std::size_t most = name.size() + 2 + 13 * kTmySavedNumbers;
    if (k.room.size() < most) k.room.resize(most);
    if (!k.valid) {
        k.numbers.assign(kTmySavedNumbers, 0);
        k.at.assign(pieces.size() + 1, 0);
    }
    k.next_at.resize(pieces.size() + 1);
    const char* old = k.text.data();
    char* out = k.room.data();
    char* p = out;
    i32 singles[kPieceNumbers];
    // each piece as the last text had it when what it shows is the same, else formatted anew
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        k.next_at[i] = std::uint32_t(p - out);
        const std::size_t was_at = k.at[i], was_size = k.at[i + 1] - was_at;
        if (piece.text) {
            if (k.valid && was_size == name.size() + 2 &&
                std::memcmp(old + was_at, name.data(), name.size()) == 0) {
                std::memcpy(p, old + was_at, was_size);
                p += was_size;
            } else {
                p += name.copy(p, name.size());
                *p++ = '\r';
                *p++ = '\n';
            }
            continue;
        }
        if (k.valid && piece.run > 1) {
            // a field of many entries (the item counts, the land) often the same as a whole
            const TmyField& f = kTmyFields[piece.field];
            if (std::memcmp(f.read(m), k.numbers.data() + piece.first,
                            std::size_t(f.saved) * sizeof(i32)) == 0) {
                const std::size_t from = k.at[i], to = k.at[i + piece.run];
                for (std::size_t j = 0; j < piece.run; ++j)
                    k.next_at[i + j] = std::uint32_t(std::size_t(p - out) + k.at[i + j] - from);
                std::memcpy(p, old + from, to - from);
                p += to - from;
                i += piece.run - 1;
                continue;
            }
        }
        const i32* v;
        if (piece.fields > 0) {
            for (std::uint32_t f = 0; f < piece.fields; ++f)
                singles[f] = *kTmyFields[piece.field + f].read(m);
            v = singles;
        } else {
            v = kTmyFields[piece.field].read(m) + piece.entry;
        }
        i32* seen = k.numbers.data() + piece.first;
        const std::size_t bytes = piece.count * sizeof(i32);
        if (k.valid && std::memcmp(v, seen, bytes) == 0) {
            std::memcpy(p, old + was_at, was_size);
            p += was_size;
            continue;
        }
        std::memcpy(seen, v, bytes);
        for (std::uint32_t n = 0; n < piece.count; ++n) p = put_number(p, v[n]);
    }
    k.next_at[pieces.size()] = std::uint32_t(p - out);
    k.at.swap(k.next_at);
    k.text.assign(out, std::size_t(p - out));
    k.valid = true;
    return k.text;
}

SaveRead read_save(Tmy& m, std::string bytes, const std::string& name) {
    Reader r(std::move(bytes), name);
    return read_fields(m, r);
}

void load_game(Game& g) {
    const std::filesystem::path save = g.save_file();
    bool fresh = false;
    g.slot.known = FileId{};
    g.slot.known_bytes.clear();
    try {
        FileRead file = read_file(save);
        if (!file.ok()) throw LoadError(g.save_name(), 0, fault_text(file), file.fault);
        g.slot.known = file.id;
        g.slot.known_bytes = file.bytes;
        Reader r(std::move(file.bytes), g.save_name());
        SaveRead got = read_fields(g.my, r);
        g.slot.name_cp932 = std::move(got.name_cp932);
        g.slot.name_utf8 = g.my.player_name;
        g.slot.was_short = got.short_file;
        g.slot.short_kept = false;
        if (got.short_file) {
            // kept aside at once under a name of its own: no save of this run replaces it
            const Folder dir(save);
            const std::string kept =
                dir.fd < 0 ? std::string() : link_aside(dir.fd, "my.dat", "my.dat.short");
            g.info(g.say(kept.empty() ? kShortNotKept : kShortSave,
                         {{"save", g.save_name()}, {"kept", kept}}));
            g.slot.short_kept = !kept.empty();
            offer_whole_copy(g, kOtherwiseShort);
        }
    } catch (const LoadError& e) {
        if (e.fault == ReadFault::missing) {
            // no save yet: the hero starts from a new game once the tables are read, unless
            // the player goes on from the last whole save
            fresh = !offer_whole_copy(g, kOtherwiseMissing);
            if (fresh)
                g.error(
                    g.say("{why}\r新しいゲームの状態から始めます。", {{"why", describe(g, e)}}));
        } else if (e.fault != ReadFault::none) {
            // the save may be whole and only out of reach: it stays where it is, untouched
            g.error(
                g.say("{why}\rセーブファイルはそのままにしてあります。\rゲームを始められません。",
                      {{"why", describe(g, e)}}));
            g.startup_failed = true;
            return;
        } else {
            g.my = Tmy{};
            const std::string kept = set_aside(save);
            g.slot.known = FileId{};  // nothing is at my.dat now
            const std::string what = describe(g, e);
            std::string msg = kept.empty() ? g.say(kDamagedNotKept, {{"what", what}})
                                           : g.say(kDamagedSave, {{"what", what}, {"kept", kept}});
            const bool has_whole_copy = [&] {
                std::filesystem::path bak = save;
                bak += ".bak";
                FileRead copy = read_file(bak);
                Tmy hero;
                SaveRead got;
                return copy.ok() && loads_whole(copy.bytes, hero, got);
            }();
            if (!has_whole_copy) msg += g.tr(kCannotStart);
            g.info(msg);
            if (!has_whole_copy || !offer_whole_copy(g, kOtherwiseDamaged)) {
                g.startup_failed = true;  // the tables after my.dat were not read
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        g.error(
            g.say("{file}: 読み込むためのメモリが足りません\rセーブファイルはそのままにしてあり"
                  "ます。\rゲームを始められません。",
                  {{"file", g.save_name()}}));
        g.startup_failed = true;
        return;
    }
    try {
        load_tables(g.tables, g.root / "dat");
    } catch (const LoadError& e) {
        std::string msg = g.say("{why}\rゲームを始められません。", {{"why", describe(g, e)}});
        g.error(msg);
        g.startup_failed = true;
        return;
    } catch (const std::bad_alloc&) {
        g.error(g.tr("データファイルを読み込むためのメモリが足りません\rゲームを始められません。"));
        g.startup_failed = true;
        return;
    }
    std::vector<std::string> missing = check_tables(g.tables, g.words);
    if (!missing.empty()) {
        std::string msg;
        for (const auto& s : missing) msg += s + "\r";
        msg += g.tr("ゲームを始められません。");
        g.error(msg);
        g.startup_failed = true;
        return;
    }
    load_shown_tables(g);
    if (fresh) new_game(g);
}

std::string name_unsaveable(std::string_view utf8) {
    if (utf8.find('\r') != std::string_view::npos) return "a CR, which ends the save's line";
    if (utf8.find('\x1A') != std::string_view::npos) return "a Ctrl-Z, which ends the save";
    if (utf8_from_cp932(cp932_from_utf8(utf8)) != utf8) return "a character CP932 cannot hold";
    return {};
}

std::string save_probe(const Game& g) {
    const std::filesystem::path save = g.save_file();
    const Folder dir(save);
    if (dir.fd < 0) return errno_text(errno);
    // a new file of this run's own, never another's (another copy may be saving right now)
    std::string tmp;
    int fd = create_own(dir.fd, save.filename().string(), tmp);
    if (fd < 0) return errno_text(errno);
    ::close(fd);
    ::unlinkat(dir.fd, tmp.c_str(), 0);
    return {};
}

bool save_game(Game& g) {
    if (g.slot.saving_off) return false;  // the player chose at start to play on without saving
    const bool same_name = !g.slot.name_utf8.empty() && g.my.player_name == g.slot.name_utf8;
    // After a short file, kept aside as my.dat.short at start, my.dat.bak stays the good save
    // from before it for the rest of the run.
    WriteOptions opt;
    opt.bak = g.slot.was_short ? nullptr : ".bak";
    if (g.slot.known) {
        opt.known = &*g.slot.known;
        opt.known_bytes = &g.slot.known_bytes;
    }
    opt.step = g.slot.step;
    opt.disk = g.slot.disk;
    const std::string& text =
        save_text(g.slot.kept, g.my, same_name ? &g.slot.name_cp932 : nullptr);
    SaveSlot::Kept& k = g.slot.kept;
    if (!k.place_valid || k.for_root != g.root.native() || k.for_folder != g.slot.folder.native()) {
        const std::filesystem::path save = g.save_file();
        k.dir = save.parent_path().native();
        k.file = save.filename().native();
        k.for_root = g.root.native();
        k.for_folder = g.slot.folder.native();
        k.place_valid = true;
    }
    const WriteResult res = write_file(k.dir, k.file, text, opt);
    if (!res.ok()) {
        std::string msg = g.say(
            "{file} に保存できませんでした: {why}\rこれまでのセーブファイルは"
            "そのまま残っています。",
            {{"file", g.save_name()}, {"why", res.why}});
        g.error(msg);
        return false;
    }
    if (g.slot.known) {
        g.slot.known = res.id;
        g.slot.known_bytes = text;
    }
    if (!res.other.empty())
        g.info(g.say(kAnotherSaved, {{"save", g.save_name()}, {"other", res.other}}));
    if (g.my.point > 10000) {
        WriteOptions in;
        in.disk = g.slot.disk;
        const WriteResult rank = write_file(g.ranking_file(), cp932_from_utf8(ranking_text(g)), in);
        if (!rank.ok()) {
            std::string msg = g.say("投稿.txt を書けませんでした: {why}\r(セーブは完了しています)",
                                    {{"why", rank.why}});
            g.error(msg);
        }
    }
    return true;
}

}  // namespace sol
