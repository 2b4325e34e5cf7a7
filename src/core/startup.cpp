/*
 * Runs the game from the opening of its window to the close: it loads the save and the tables,
 * starts or continues a game from the title box, and saves on the way out. FormCreate shows the
 * title box and calls load_game, which either fills g.my and g.tables or sets startup_failed.
 * bClick replaces the loaded record with a new one, testClick goes on with it, and both take the
 * title box down. FormClose saves g.my unless startup_failed is set, and its result says whether
 * the close goes ahead.
 */
#include "core/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "core/codec.h"
#include "core/display.h"
#include "core/reader.h"

namespace sol {
namespace {

// my.dat's lines after the name, in file order.
template <class F>
void each_saved_number(Tmy& m, F&& f) {
    // This order is the file format: reading goes by position, with no field names, so a field put
    // in the middle would shift the meaning of the lines after it.
    for (i32* p : {&m.reserved_a, &m.lv, &m.max_hp, &m.max_mp, &m.hp, &m.mp, &m.exp, &m.gold,
                   &m.distance, &m.boss_stage})
        f(*p);
    for (i32& v : m.item_count) f(v);
    for (i32& v : m.land) f(v);
    for (i32* p : {&m.job, &m.stones, &m.magic_learned, &m.extra_learned}) f(*p);
    for (int i = 0; i < kSavedJobLv; ++i) f(m.job_lv[i]);
    for (i32* p : {&m.point, &m.reserved_b, &m.str, &m.vit, &m.sword_skill, &m.magic_skill, &m.seal,
                   &m.combo, &m.combo_capped, &m.food, &m.food_max, &m.story_stage})
        f(*p);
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
    // O_TRUNC empties a .new file left by an interrupted write, so its old bytes cannot trail the
    // new ones.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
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
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return why;
    }
    // Flushing the folder makes the rename itself last through a power cut; a failure here is not
    // reported, the new file being already in place.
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
    for (int n = 2; std::filesystem::exists(to, ec); ++n) {
        to = save;
        to += ".broken" + std::to_string(n);
    }
    std::filesystem::rename(save, to, ec);
    // An empty path tells load_game that the rename failed, which changes the message to the
    // player.
    return ec ? std::filesystem::path() : to;
}

}  // namespace

void new_game(Game& g) {
    Tmy& m = g.my;
    for (int i = 0; i < 512; ++i) m.land[i] = 0;
    for (int i = 0; i <= 50; ++i) m.job_lv[i] = 1;
    m.player_name.clear();
    m.lv = 1;
    m.max_hp = 10;
    m.max_mp = 2;
    m.hp = m.max_hp;
    m.mp = m.max_mp;
    m.exp = m.gold = 0;
    m.distance = 1;
    m.boss_stage = m.job = m.stones = 0;
    m.land[1] = 1;  // the road starts at an inn
    m.magic_learned = m.extra_learned = m.point = m.str = m.vit = m.sword_skill = m.magic_skill = 0;
    m.food = m.food_max = 100;
    m.item_count.fill(0);
    m.combo = m.seal = m.reserved_b = m.combo_capped = m.story_stage = 0;
    // The names must be in memory by now: load_game calls this after load_tables, and bClick
    // relies on the tables read at start-up.
    m.player_name = g.tables.random_names[g.R(70)];
    if (m.player_name.empty()) m.player_name = g.tables.random_names[g.R(70)];
    if (m.player_name.empty()) m.player_name = "No.0ALLﾛｽﾄﾒﾓﾘｰ";
}

std::string save_text(const Tmy& m) {
    std::string out;
    out.reserve(m.player_name.size() + 13 * 1104);
    out = cp932_from_utf8(m.player_name);
    out += "\r\n";
    // The cast is needed because the walk hands out mutable references; the callback only reads
    // through them.
    each_saved_number(const_cast<Tmy&>(m), [&](i32& v) {
        char buf[16];
        char* end = std::to_chars(buf, buf + 12, v).ptr;
        *end++ = '\r';
        *end++ = '\n';
        out.append(buf, end);
    });
    return out;
}

void read_save(Tmy& m, std::string bytes, const std::string& name) {
    Reader r(std::move(bytes), name);
    m.player_name = r.text();
    each_saved_number(m, [&](i32& v) { v = r.number(); });
}

void load_game(Game& g) {
    const std::filesystem::path save = g.dat("my.dat");
    bool fresh = false;
    try {
        Reader r = Reader::open(save, "dat/my.dat");
        g.my.player_name = r.text();
        each_saved_number(g.my, [&](i32& v) { v = r.number(); });
    } catch (const LoadError& e) {
        std::error_code ec;
        // A save that cannot be read must not be taken for a missing one, or closing would write a
        // new hero over it.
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
            // FormClose tests this flag and skips saving, so closing does not write the half-read
            // record.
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

std::string ranking_rank(const Game& g) {
    // One rank is 15000 points: 44999 gives 2 and 45000 gives 3. An index past the table or an
    // empty name reads as SS.
    i32 i = g.my.point / 15000;
    if (i < 0 || i >= kTable || g.tables.rank_names[i].empty()) return "SS";
    return g.tables.rank_names[i];
}

std::string title_line(const Game& g) {
    const Tmy& m = g.my;
    std::string b;
    if (m.combo_capped == 1) b += "【Combo9999】";
    if (m.lv >= 999) b += "【Lv999】";
    if (m.max_hp >= 9999) b += "【Hp9999】";
    if (m.max_mp >= 999) b += "【Mp999】";
    if (m.str >= 99) b += "【Str99】";
    if (m.vit >= 99) b += "【Vit99】";
    if (m.stones >= 999) b += "【Stone999】";
    if (m.gold >= 99999999) b += "【GOLDER】";
    if (m.food >= 999) b += "【FOODER】";
    i32 jobs = 0;
    // A new game has 1 in these 27 entries, a sum of 27; 135 is an average of 5.
    for (int i = 0; i <= 26; ++i) jobs += m.job_lv[i];
    if (jobs >= 135) {
        b += "【JOBMAX】";
    } else if (jobs >= 100) {
        b += "【JOB26】";
    }
    i32 ground = 0;
    // The land codes themselves are added up, not the plots counted: 500 plots of code 8 give
    // exactly 4000, and one plot of code 50 weighs as much as fifty inns of code 1.
    for (int i = 1; i <= 500; ++i) ground += m.land[i];
    if (ground >= 4000) {
        b += "【GroundMaster】";
    } else if (ground >= 500) {
        b += "【Ground】";
    }
    return b.empty() ? b : "称号:" + b;
}

std::string ranking_text(const Game& g) {
    const Tmy& m = g.my;
    // The name and the level have separate limits: a job outside them gives an empty name or level
    // 0 in place of a read past the end.
    const bool job_ok = m.job >= 0 && m.job < kTable;
    std::string lines[9] = {
        "★ソルベリオン・データ・ランキング参加",
        "ID:" + m.player_name,
        "LV:" + num(m.lv),
        "Hp:" + num(m.max_hp) + " Mp:" + num(m.max_mp),
        "Str:" + num(m.str) + " Vit:" + num(m.vit),
        "距離:" + num(m.distance) + "m 転生石:" + num(m.stones) + "コ お金:" + num(m.gold) + "円",
        "JOB:" + (job_ok ? g.tables.job_names[m.job] : std::string()) + "Lv" +
            num(m.job >= 0 && m.job < kJobLv ? m.job_lv[m.job] : 0),
        "POINT:" + num(m.point) + "点 Rank:" + ranking_rank(g),
        title_line(g),
    };
    std::string out;
    // An empty title still gets its CR LF, so the text has nine line ends in any case.
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

bool save_game(Game& g) {
    std::string why = write_file(g.dat("my.dat"), save_text(g.my));
    if (!why.empty()) {
        std::string msg = "dat/my.dat に保存できませんでした: " + why +
                          "\rこれまでのセーブファイルはそのまま残っています。";
        g.error(msg);
        return false;
    }
    if (g.my.point > 10000) {
        why = write_file(g.root / "投稿.txt", cp932_from_utf8(ranking_text(g)));
        if (!why.empty()) {
            std::string msg = "投稿.txt を書けませんでした: " + why + "\r(セーブは完了しています)";
            g.error(msg);
        }
    }
    return true;
}

void FormCreate(Game& g) {
    // the two wave slots are the audio's own business; the generator is seeded by its owner
    g.w.start_box.left = g.w.start_box.top = 0;
    g.w.start_box.visible = true;
    play_music(g, "mar00.mid");
    load_game(g);
    g.t.brain = 0;
    g.w.list_box.left = 256;
    g.w.list_box.top = 0;
    g.w.yes_box.left = 0;
    g.w.yes_box.top = 176;
    g.w.width = 263;
    g.w.height = 342;
}

bool FormClose(Game& g) {
    if (g.startup_failed) return true;  // nothing was loaded that could be saved
    // Kept so that a close called off can undo the halving below.
    const i32 gold_before = g.my.gold;
    if (g.t.in_battle) {
        // The halving comes before the save so that the file holds it: 101 becomes 50.
        g.my.gold = div(g.my.gold, 2);
        g.info("戦闘中の終了によって、お金が半分になりました。");
    }
    if (!save_game(g)) {
        const std::string q = "セーブできないまま終了しますか？\r(いいえでゲームに戻ります)";
        bool quit = g.confirm(q);
        if (!quit) g.my.gold = gold_before;  // the close did not happen
        return quit;
    }
    // With the title box still up the save is written too, but no farewell is shown.
    if (!g.w.start_box.visible) {
        g.info("オートセーブ完了、またしてね");
    }
    return true;
}

void FormDestroy(Game&) {
    // the audio releases its waves when it is destroyed
}

void bClick(Game& g) {
    play_sound(g, "key.wav");
    const std::string q =
        "新しくゲームをはじめます。もしこれまでのデータがあればそれは消去されます。よろしいですか"
        "？";
    // The record has not been touched yet, so a no leaves the loaded hero and the title box as
    // they were.
    if (!g.confirm(q)) {
        play_sound(g, "but.wav");
        return;
    }
    play_music(g, "not");
    play_sound(g, "start.wav");
    g.timer2_enabled = false;
    g.w.start_box.visible = false;
    // This resets memory only; my.dat keeps the old hero until the next save_game.
    new_game(g);
    g.w.back_b.visible = g.my.distance > 1;
}

// Continues with the record load_game left in g.my, so a saved hero past plot 1 gets the back
// button at once.
void testClick(Game& g) {
    play_sound(g, "start.wav");
    play_music(g, "not");
    g.timer2_enabled = false;
    g.w.start_box.visible = false;
    g.w.back_b.visible = g.my.distance > 1;
}

}  // namespace sol
