#include "screen/display.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/captions.h"
#include "core/plots.h"
#include "io/codec.h"

namespace sol {
namespace {

Color food_colour(i32 food, Color keep) {
    if (food < 0 || food >= 10000000) return keep;
    if (food <= 10) return 0xFF0000;
    if (food <= 20) return 0xAF401F;
    if (food <= 30) return 0xB67718;
    if (food <= 50) return 0xB8A816;
    if (food <= 75) return 0x7AC50A;
    if (food <= 99) return 0x00FFAC;
    return 0x00FFFF;
}

template <class W>
W load(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether two texts are the same. Most captions and table texts are short: their ends are
// compared as two words each, overlapping, with no call.
[[gnu::always_inline]] inline bool same_text(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char *p = a.data(), *q = b.data();
    if (n >= 8 && n <= 16)
        return load<std::uint64_t>(p) == load<std::uint64_t>(q) &&
               load<std::uint64_t>(p + n - 8) == load<std::uint64_t>(q + n - 8);
    if (n >= 4 && n < 8)
        return load<std::uint32_t>(p) == load<std::uint32_t>(q) &&
               load<std::uint32_t>(p + n - 4) == load<std::uint32_t>(q + n - 4);
    return n == 0 || std::memcmp(p, q, n) == 0;
}

// Sets a caption only when it changes, so an unchanged panel costs no copy.
inline void set(std::string& caption, std::string_view text) {
    if (!same_text(caption, text)) caption.assign(text);
}

using Built = DisplayCaches::StatusBuffers::Built;

// Whether the caption `b` must be built again: its numbers or its table texts are not those
// it was built from. When they are not, they are kept and b.text is emptied for the build.
// The Japanese panel keeps them; another language's builds its captions each time. Built in
// place at each caption, where an empty table text and the numbers fold into a few compares:
// as a call of its own it cost more than the compares.
template <class... N>
[[gnu::always_inline]] inline bool rebuild(Built& b, std::string_view t1, std::string_view t2,
                                           N... nums) {
    static_assert(sizeof...(N) <= std::tuple_size_v<decltype(b.nums)>);
    const i32 now[] = {0, i32(nums)...};
    // the numbers first: they change far more often than the texts
    bool same = b.valid;
    for (std::size_t k = 0; k < sizeof...(N); ++k) same = same && b.nums[k] == now[k + 1];
    if (same && same_text(b.t1, t1) && same_text(b.t2, t2)) return false;
    b.valid = true;
    for (std::size_t k = 0; k < sizeof...(N); ++k) b.nums[k] = now[k + 1];
    if (!same_text(b.t1, t1)) b.t1.assign(t1);
    if (!same_text(b.t2, t2)) b.t2.assign(t2);
    b.text.clear();
    return true;
}

// Room on the stack for a text built piece by piece and handed to its string at once: the
// status text is built again whenever HP, MP, experience or the distance change, a few times
// a press, and appending piece by piece to a string costs more than the pieces themselves.
class Room {
  public:
    Room& operator<<(std::string_view s) {
        if (s.size() <= kSize - n_) {
            std::memcpy(buf_ + n_, s.data(), s.size());
            n_ += s.size();
        } else {
            over_ = true;
        }
        return *this;
    }
    Room& operator<<(i32 v) {
        if (kSize - n_ >= 11) {
            n_ = std::size_t(std::to_chars(buf_ + n_, buf_ + n_ + 11, v).ptr - buf_);
        } else {
            over_ = true;
        }
        return *this;
    }
    // Sets `to` to the text; false, with nothing set, when the text did not fit.
    bool into(std::string& to) const {
        if (over_) return false;
        to.assign(buf_, n_);
        return true;
    }

  private:
    static constexpr std::size_t kSize = 480;
    char buf_[kSize];
    std::size_t n_ = 0;
    bool over_ = false;
};

// The same pieces appended to a string, for a text too long for the room (a table line may
// be of any length).
struct Appender {
    std::string& s;
    Appender& operator<<(std::string_view t) {
        s.append(t);
        return *this;
    }
    Appender& operator<<(i32 v) {
        append_num(s, v);
        return *this;
    }
};

// Sets `to` to the text `write` writes: in room on the stack, or piece by piece when the
// room is too small for it.
template <class W>
void build_into(std::string& to, W&& write) {
    Room room;
    write(room);
    if (!room.into(to)) {
        to.clear();
        Appender all{to};
        write(all);
    }
}

// The names the panel shows from the tables: the rank of the score, the sword's and the
// magic's by their skill.
const std::string& shown_rank(const Game& g) {
    return entry(g.shown().rank_names, g.my.point / 15000);
}
const std::string& shown_sword(const Game& g) {
    return entry(g.shown().sword_names, div(g.my.sword_skill, 10));
}
const std::string& shown_magic(const Game& g) {
    return entry(g.shown().magic_names, div(g.my.magic_skill, 10));
}
// The brain badge's caption, or nullptr where none shows (brain 0).
const char* brain_badge(const Game& g) {
    if (g.t.brain == 1) return g.tr("[F.Brain]");
    if (g.t.brain == 2) return g.tr("[F.B.x2!]");
    return nullptr;
}

// The seals on magic and extra, the combo count and the brain badge.
void seals_and_badges(Game& g) {
    const Tmy& m = g.my;
    Window& w = g.w;
    w.magic_b.enabled = !(m.seal == 1 && w.magic_b.visible);
    w.hatena_b.enabled = !(m.seal == 2 && w.hatena_b.visible);
    w.combo_l.visible = m.combo >= 5;
    if (!g.words) {
        Built& combo = g.display.status.built.combo;
        if (rebuild(combo, {}, {}, m.combo)) {
            combo.text.assign("Combo ");
            append_num(combo.text, m.combo);
        }
        set(w.combo_l.caption, combo.text);
    } else {
        std::string& x = g.display.status.text;
        x.clear();
        g.display.status.combo.fill_into(x, g.tr("Combo {n}"), {{"n", Num(m.combo)}});
        set(w.combo_l.caption, x);
    }
    if (g.t.brain == 0) {
        w.nou_l.visible = false;
    } else if (const char* badge = brain_badge(g)) {
        w.nou_l.visible = true;
        set(w.nou_l.caption, badge);
    }
}

// The food bar, after food is brought down to its maximum.
void food_bar(Game& g) {
    Tmy& m = g.my;
    Control& bar = g.w.food_l;
    if (m.food > m.food_max) m.food = m.food_max;
    bar.progress = m.food;
    bar.max_value = m.food_max;
    bar.color = food_colour(m.food, bar.color);
}

// The combo stops at 9999, once and for all. Whether that changed the record.
bool cap_combo(Tmy& m) {
    if (m.combo < 9999) return false;
    const bool changed = m.combo != 9999 || m.combo_capped != 1;
    m.combo = 9999;
    m.combo_capped = 1;
    return changed;
}

// The item buttons: one for the ordinary items held, one for the rare ones, worked out again
// only when the counts have had a chance to change since they last were.
void item_buttons(Game& g) {
    const Tmy& m = g.my;
    DisplayCaches::StatusBuffers& sb = g.display.status;
    if (!sb.items_valid || sb.items_changes != m.item_count.changes()) {
        bool ordinary = false, rare = false;
        for (int b = 0; b < 512 && !(ordinary && rare); b += 32) {
            i32 most = 0;  // most of the inventory is empty: look at 32 counts at once
            for (int i = b; i < b + 32; ++i) most = std::max(most, m.item_count[i]);
            if (most < 1) continue;
            for (int i = b; i < b + 32; ++i) {
                if (m.item_count[i] < 1) continue;
                (is_ordinary(g.tables.item_table[i].kind) ? ordinary : rare) = true;
            }
        }
        sb.items_changes = m.item_count.changes();
        sb.items_valid = true;
        sb.ordinary = ordinary;
        sb.rare = rare;
    }
    g.w.item_b.visible = sb.ordinary;
    g.w.item_b2.visible = sb.rare;
}

// The score, kept within its bounds, and its rank word.
void rank_line(Game& g) {
    Tmy& m = g.my;
    if (m.point < 0) m.point = 0;
    if (m.point > 999999999) m.point = 999999999;
    const std::string& rank = shown_rank(g);
    std::string& x = g.display.status.text;
    x.clear();
    if (!g.words) {
        Built& b = g.display.status.built.rank;
        if (rebuild(b, rank, {}, m.point)) {
            append_num(b.text, m.point);
            b.text.append("点 ,Rank>").append(rank.empty() ? std::string_view("END") : rank);
        }
        set(g.w.rank_l.caption, b.text);
        return;
    }
    g.display.status.rank.fill_into(
        x, g.tr("{point}点 ,Rank>{rank}"),
        {{"point", Num(m.point)}, {"rank", rank.empty() ? g.tr("END") : rank}});
    set(g.w.rank_l.caption, x);
}

// The land and upgrade buttons and the land icon for the plot of this code (-1 off the
// road); leaves the land line of the status text in the line buffer.
void land(Game& g, i32 code, const PlotKind* plot) {
    const Tmy& m = g.my;
    Window& w = g.w;
    DisplayCaches::StatusBuffers& sb = g.display.status;
    if (plot && plot->upgrade != Upgrade::never) w.tochi_b2.visible = true;
    if (plot && plot->button == LandButton::out_of_battle && !g.t.in_battle) {
        w.tochi_b.visible = true;
    } else if (plot && plot->button == LandButton::hidden) {
        w.tochi_b.visible = false;
    }
    if (g.t.pending_event !=
        Pending::none) {  // what waits for the sword keeps the hero from his land
        w.hatena_b.enabled = w.tochi_b.enabled = w.tochi_b2.enabled = false;
    } else {
        w.tochi_b.enabled = w.tochi_b2.enabled = true;
        if (!(m.seal == 2 && w.hatena_b.visible)) w.hatena_b.enabled = true;
    }
    if (g.words) {
        sb.line.clear();
        if (plot) append_land_line(g, *plot, code, sb.line, sb.land_line);
    }
    if (plot) {
        Built& b = sb.built.tochi;
        if (rebuild(b, {}, {}, code, m.lv)) land_caption(g, *plot, code, b.text);
        if (!b.text.empty()) set(w.tochi_b.caption, b.text);
    }
    if (plot && plot->hides_upgrade) w.tochi_b2.visible = false;
    const LandIcon shown = plot ? plot->icon : nullptr;
    for (LandIcon icon : kLandIcons) (w.*icon).visible = icon == shown;
}

// The status text as the Japanese game has always written it: the very text of the
// template of which it is the key, written straight, for the panel is refreshed every 10 ms
// (words_test holds the two to the same bytes).
void japanese_status_text(Game& g, i32 jlv, i32 code, const PlotKind* plot) {
    const Tmy& m = g.my;
    DisplayCaches::StatusBuffers& sb = g.display.status;
    const std::string& job = entry(g.tables.job_names, m.job);
    const std::string_view inn = plot ? std::string_view(entry(g.shown().inn_names, code)) : "";
    // In three parts, each built again only when what it shows has changed: a step on the
    // road changes the distance alone, a blow in battle HP alone.
    auto& built = sb.built;
    bool changed = false;
    if (rebuild(built.head, job, {}, m.lv, m.exp, m.job, jlv)) {
        changed = true;
        build_into(built.head.text, [&](auto& x) {
            x << "◆LV:" << m.lv << " exp:" << m.exp << "/99\r\rJOB:" << job << " Lv:";
            if (jlv > 4) {  // a mastered job
                x << "M";
            } else {
                x << jlv;
            }
            x << "\r\r";
        });
    }
    const bool hidden_hp = m.distance >= 401;
    if (rebuild(built.hp, {}, {}, hidden_hp, hidden_hp ? 0 : m.hp, hidden_hp ? 0 : m.max_hp)) {
        changed = true;
        build_into(built.hp.text, [&](auto& x) {
            if (hidden_hp) {
                x << "HP:????"
                     "/????";  // split so that no trigraph is read
            } else {
                x << "HP:" << m.hp << "/" << m.max_hp;
            }
        });
    }
    if (rebuild(built.tail, inn, {}, m.mp, m.max_mp, m.distance, code)) {
        changed = true;
        // the land line is built again only when the hero stands on another plot
        Built& land = built.land;
        if (rebuild(land, inn, {}, code) && plot)
            append_land_line(g, *plot, code, land.text, sb.land_line);
        build_into(built.tail.text, [&](auto& x) {
            x << "\r\rMP:" << m.mp << "/" << m.max_mp << "\r距離:" << m.distance << "m\r"
              << land.text;
        });
    }
    std::string& text = built.state.text;
    if (changed || !built.state.valid) {
        built.state.valid = true;
        text.assign(built.head.text).append(built.hp.text).append(built.tail.text);
    }
    set(g.w.state_l.caption, text);
}

// The status text, closed by the land line; red while HP is low.
void status_text(Game& g, i32 code, const PlotKind* plot) {
    const Tmy& m = g.my;
    Window& w = g.w;
    std::string& x = g.display.status.text;
    const i32 jlv = m.job >= 0 && m.job < kJobLv ? m.job_lv[m.job] : 0;
    w.hp_l.visible = m.distance < 401;
    if (!g.words) {
        japanese_status_text(g, jlv, code, plot);
        return;
    }
    const Num job_lv(jlv);
    std::string& hp = g.display.status.hp;
    hp.clear();
    if (m.distance >= 401) {
        hp.append(
            g.tr("HP:????"
                 "/????"));  // split so that no trigraph is read
    } else {
        g.display.status.hp_line.fill_into(hp, g.tr("HP:{hp}/{max_hp}"),
                                           {{"hp", Num(m.hp)}, {"max_hp", Num(m.max_hp)}});
    }
    x.clear();
    g.display.status.status.fill_into(
        x,
        g.tr("◆LV:{lv} exp:{exp}/99\r\rJOB:{job} Lv:{job_lv}\r\r{hp}\r\rMP:{mp}/{max_mp}\r"
             "距離:{distance}m\r{land}"),
        {{"lv", Num(m.lv)},
         {"exp", Num(m.exp)},
         {"job", entry(g.shown().job_names, m.job)},
         {"job_lv", jlv > 4 ? std::string_view(g.tr("M")) : job_lv},  // a mastered job
         {"hp", hp},
         {"mp", Num(m.mp)},
         {"max_mp", Num(m.max_mp)},
         {"distance", Num(m.distance)},
         {"land", g.display.status.line}});
    set(w.state_l.caption, x);
}

// The HP and experience bars, the money and stone lines, and the enemy over the picture.
void bars_and_lines(Game& g) {
    const Tmy& m = g.my;
    Window& w = g.w;
    std::string& x = g.display.status.text;
    w.hp_l.progress = m.hp;
    w.hp_l.max_value = m.max_hp;
    w.exp_l.progress = m.exp;
    w.exp_l.max_value = 100;
    DisplayCaches::StatusBuffers& sb = g.display.status;
    if (!g.words) {
        Built& gold = sb.built.gold;
        if (rebuild(gold, {}, {}, m.gold)) {
            gold.text.assign("GOLD:");
            append_num(gold.text, m.gold);
            gold.text.append("円");
        }
        set(w.gold_l.caption, gold.text);
        Built& stones = sb.built.stones;
        if (rebuild(stones, {}, {}, m.stones)) {
            stones.text.assign("転生石:");
            append_num(stones.text, m.stones);
            stones.text.append("コ");
        }
        set(w.ten_l.caption, stones.text);
        const bool battle = g.t.in_battle;
        Built& enemy = sb.built.enemy;
        if (rebuild(enemy, battle ? std::string_view(g.t.enemy_name) : "", {}, battle,
                    battle ? g.t.enemy_lv : 0) &&
            battle) {
            enemy.text.append(g.t.enemy_name).append("\rLV:");
            append_num(enemy.text, g.t.enemy_lv);
        }
        set(w.e_state_l.caption, enemy.text);
        return;
    }
    x.clear();
    sb.gold.fill_into(x, g.tr("GOLD:{gold}円"), {{"gold", Num(m.gold)}});
    set(w.gold_l.caption, x);
    x.clear();
    sb.stones.fill_into(x, g.tr("転生石:{stones}コ"), {{"stones", Num(m.stones)}});
    set(w.ten_l.caption, x);
    x.clear();
    if (g.t.in_battle)
        sb.enemy.fill_into(x, g.tr("{enemy}\rLV:{lv}"),
                           {{"enemy", shown_enemy_name(g)}, {"lv", Num(g.t.enemy_lv)}});
    set(w.e_state_l.caption, x);
}

// HP, MP, distance and the job level brought back within their bounds. Whether any was out.
bool restore_bounds(Tmy& m) {
    bool changed = false;
    auto bound = [&](bool out, i32& v, i32 to) {
        if (out) v = to;
        changed = changed || out;
    };
    bound(m.hp > m.max_hp, m.hp, m.max_hp);
    bound(m.mp > m.max_mp, m.mp, m.max_mp);
    bound(m.distance < 1, m.distance, 1);
    if (m.job >= 0 && m.job < kJobLv && std::as_const(m).job_lv[std::size_t(m.job)] > 5)
        bound(true, m.job_lv[std::size_t(m.job)], 5);
    return changed;
}

// The rebirth box's copy of the message, and the names of the sword and the magic.
void mirror_and_captions(Game& g) {
    Window& w = g.w;
    if (w.job_box.visible) set(w.moji_l2.caption, w.moji_l.caption);
    set(w.ken_b.caption, shown_sword(g));
    std::string& x = g.display.status.text;
    const std::string& magic = shown_magic(g);
    x.clear();
    if (!g.words) {
        Built& b = g.display.status.built.magic;
        if (rebuild(b, magic, {})) b.text.assign(magic).append("(MP-2)");
        set(w.magic_b.caption, b.text);
        return;
    }
    g.display.status.magic.fill_into(x, g.tr("{magic}(MP-2)"), {{"magic", magic}});
    set(w.magic_b.caption, x);
}

// The plot code where the hero stands, -1 off the road.
i32 code_here(const Tmy& m) {
    return m.distance >= 0 && m.distance < kLand ? m.land[std::size_t(m.distance)] : -1;
}

// The controls whose visibility, enabling, colour or bar the refresh reads or sets.
constexpr std::array kShownOrHidden = {
    &Window::magic_b, &Window::hatena_b, &Window::combo_l,  &Window::nou_l, &Window::item_b,
    &Window::item_b2, &Window::tochi_b,  &Window::tochi_b2, &Window::hp_l,  &Window::job_box,
};
constexpr std::array kEnabledOrNot = {&Window::magic_b, &Window::hatena_b, &Window::tochi_b,
                                      &Window::tochi_b2};
constexpr std::array kColoured = {&Window::food_l, &Window::state_l};
constexpr std::array kBars = {&Window::food_l, &Window::hp_l, &Window::exp_l};

// Every number the status refresh reads or writes, but for the texts, handed to `f` one by
// one while it returns true: the one list both for keeping them and for comparing them.
// Those that change most often come first.
template <class F>
bool each_status_number(const Game& g, F&& f) {
    const Tmy& m = g.my;
    const Transient& t = g.t;
    const Window& w = g.w;
    const i32 jlv = m.job >= 0 && m.job < kJobLv ? m.job_lv[std::size_t(m.job)] : 0;
    if (!(f(m.hp) && f(m.exp) && f(m.distance) && f(m.mp) && f(m.gold) && f(m.food) &&
          f(t.in_battle) && f(t.enemy_lv) && f(t.pending_event) && f(m.combo) && f(m.point) &&
          f(m.max_hp) && f(m.max_mp) && f(m.lv) && f(m.job) && f(jlv) && f(code_here(m)) &&
          f(m.stones) && f(m.food_max) && f(m.seal) && f(m.combo_capped) && f(m.sword_skill) &&
          f(m.magic_skill) && f(t.brain) && f(std::int64_t(m.item_count.changes())) &&
          f(std::int64_t(reinterpret_cast<std::intptr_t>(g.shown_tables.get()))) &&
          f(std::int64_t(reinterpret_cast<std::intptr_t>(g.words)))))
        return false;
    for (auto c : kShownOrHidden)
        if (!f((w.*c).visible)) return false;
    for (LandIcon c : kLandIcons)
        if (!f((w.*c).visible)) return false;
    for (auto c : kEnabledOrNot)
        if (!f((w.*c).enabled)) return false;
    for (auto c : kColoured)
        if (!f((w.*c).color)) return false;
    for (auto c : kBars)
        if (!(f((w.*c).progress) && f((w.*c).max_value))) return false;
    return true;
}

// The captions another language's panel fills from its templates each time, and the texts
// of the shown tables they are filled from, for a settled refresh to keep: the Japanese
// panel's are kept in `built`.
constexpr std::array kFilledCaptions = {&Window::combo_l, &Window::rank_l, &Window::state_l,
                                        &Window::gold_l,  &Window::ten_l,  &Window::e_state_l,
                                        &Window::magic_b};
static_assert(kFilledCaptions.size() <= DisplayCaches::StatusBuffers::kFilled);

template <class F>
bool each_shown_text(const Game& g, F&& f) {
    const Tmy& m = g.my;
    const Tables& shown = g.shown();
    const i32 code = code_here(m);
    return f(entry(shown.job_names, m.job)) &&
           f(plot_kind(code) ? std::string_view(entry(shown.inn_names, code)) : "") &&
           f(shown_rank(g)) && f(shown_magic(g)) && f(g.t.in_battle ? shown_enemy_name(g) : "");
}

// Whether the panel is as a settled refresh left it: every number of it, every caption it
// set, and the table texts those were made from.
bool still_settled(const Game& g) {
    const DisplayCaches::StatusBuffers& sb = g.display.status;
    if (!sb.is_settled) return false;
    std::size_t k = 0;
    if (!each_status_number(g, [&](std::int64_t v) { return sb.settled[k++] == v; })) return false;
    const Tmy& m = g.my;
    const Window& w = g.w;
    const auto& b = sb.built;
    const i32 code = code_here(m);
    const bool on_plot = plot_kind(code) != nullptr;
    const bool same_everywhere =
        same_text(g.tables.job_names[Job::kogal], "コギャル") &&
        (b.tochi.text.empty() || !on_plot || same_text(w.tochi_b.caption, b.tochi.text)) &&
        same_text(w.ken_b.caption, shown_sword(g)) &&
        (!brain_badge(g) || same_text(w.nou_l.caption, brain_badge(g))) &&
        (!w.job_box.visible || same_text(w.moji_l2.caption, w.moji_l.caption));
    if (!same_everywhere) return false;
    if (g.words) {
        std::size_t c = 0, t = 0;
        for (auto caption : kFilledCaptions)
            if (!same_text((w.*caption).caption, sb.filled[c++])) return false;
        return each_shown_text(g, [&](std::string_view text) {
            return t < sb.shown_texts.size() && same_text(text, sb.shown_texts[t++]);
        });
    }
    const std::string_view inn = on_plot ? std::string_view(entry(g.shown().inn_names, code)) : "";
    return same_text(w.state_l.caption, b.state.text) &&
           same_text(b.head.t1, entry(g.tables.job_names, m.job)) && same_text(b.tail.t1, inn) &&
           same_text(w.gold_l.caption, b.gold.text) && same_text(w.ten_l.caption, b.stones.text) &&
           same_text(w.e_state_l.caption, b.enemy.text) &&
           (!g.t.in_battle || same_text(b.enemy.t1, g.t.enemy_name)) &&
           same_text(w.rank_l.caption, b.rank.text) && same_text(b.rank.t1, shown_rank(g)) &&
           same_text(w.combo_l.caption, b.combo.text) &&
           same_text(w.magic_b.caption, b.magic.text) && same_text(b.magic.t1, shown_magic(g));
}

}  // namespace

// Each step reads what the steps before it have set: the combo is shown before it is
// capped, and HP is shown before it is brought down to its maximum. The refresh runs a few
// times a press and most often finds the panel as it left it: then it does nothing.
void refresh_status(Game& g) {
    if (still_settled(g)) return;
    Tmy& m = g.my;
    Window& w = g.w;
    const bool magic_shown = w.magic_b.visible, extra_shown = w.hatena_b.visible;
    const i32 code = code_here(m);
    const PlotKind* plot = plot_kind(code);
    std::string& gal = g.tables.job_names[Job::kogal];
    constexpr std::string_view kGal = "コギャル";
    if (!same_text(gal, kGal)) gal.assign(kGal);  // kept: whatever job.dat names it
    seals_and_badges(g);
    food_bar(g);
    const bool capped = cap_combo(m);
    item_buttons(g);
    rank_line(g);
    w.state_l.color = div(m.max_hp, 5) < m.hp ? 0x01FED1 : 0xFF0000;
    land(g, code, plot);
    status_text(g, code, plot);
    bars_and_lines(g);
    w.magic_b.visible = m.max_mp >= 3;
    w.hatena_b.visible = m.max_mp >= 5;
    const bool bounded = restore_bounds(m);
    mirror_and_captions(g);
    // A second refresh would change what this one read before it set it: the seals read the
    // buttons' visibility before it is set, and the combo, HP, MP, distance and job level
    // are shown before they are brought within bounds.
    DisplayCaches::StatusBuffers& sb = g.display.status;
    sb.is_settled = !capped && !bounded && magic_shown == w.magic_b.visible &&
                    extra_shown == w.hatena_b.visible;
    if (sb.is_settled) {
        std::size_t k = 0;
        each_status_number(g, [&](std::int64_t v) {
            if (k < sb.settled.size()) sb.settled[k] = v;
            return ++k <= sb.settled.size();
        });
        sb.is_settled = k <= sb.settled.size();
    }
    if (sb.is_settled && g.words) {
        std::size_t c = 0, t = 0;
        for (auto caption : kFilledCaptions) set(sb.filled[c++], (w.*caption).caption);
        each_shown_text(g, [&](std::string_view text) {
            if (t < sb.shown_texts.size()) set(sb.shown_texts[t], text);
            return ++t <= sb.shown_texts.size();
        });
        sb.is_settled = t <= sb.shown_texts.size();
    }
}

bool status_settled(const Game& g) {
    return still_settled(g);
}

std::string_view shown_enemy_name(const Game& g) {
    const std::string& name = g.t.enemy_name;
    if (!g.words) return name;
    const i32 kind = g.t.enemy_kind;
    if (kind >= 0 && kind < 100 && name == entry(g.tables.enemy_names, kind))
        return entry(g.shown().enemy_names, kind);
    return g.tr(name.c_str());  // the bosses, apostles, UFOs and the rest have their own
}

std::string shown_caption(const Game& g, const Control& c) {
    const std::string& caption = c.caption;
    if (!g.words || caption.empty()) return caption;
    if (&c == &g.w.tochi_b) {
        // the inn's caption: "宿を取る(-" price "円)"
        const std::string_view inn = kInnCaption;
        const std::size_t at = inn.find("{price}");
        const std::string_view head = inn.substr(0, at), tail = inn.substr(at + 7);
        if (caption.size() > head.size() + tail.size() && caption.starts_with(head) &&
            caption.ends_with(tail)) {
            const std::string_view price = std::string_view(caption).substr(
                head.size(), caption.size() - head.size() - tail.size());
            return g.say(kInnCaption, {{"price", price}});
        }
    }
    if (&c == &g.w.yes_box && is_devil_offer(caption)) {
        // "AKUMA n": the devil's contract n
        return g.say(N_("AKUMA {n}"),
                     {{"n", std::string_view(caption).substr(kDevilOffer.size() + 1)}});
    }
    return g.tr(caption.c_str());
}

std::string_view shown_row(const Game& g, std::string_view row) {
    if (!g.words) return row;
    const auto& items = g.tables.item_table;
    for (std::size_t i = 512; i-- > 0;)  // as the list picks: the later of two
        if (items[i].name == row) return g.shown().item_table[i].name;
    return row;
}

void hide_road_buttons(Game& g) {
    Window& w = g.w;
    w.go_b.visible = w.back_b.visible = w.tochi_b.visible = w.tochi_b2.visible = false;
}

void show_road_buttons(Game& g) {
    Window& w = g.w;
    w.go_b.visible = w.back_b.visible = w.tochi_b.visible = true;
    w.item_b.visible = false;
    offer_upgrade_here(g);
}

void type_into(Game& g, Control& label, std::string_view text) {
    CountGuard quiet(g.quiet);
    auto& known = g.display.typed_texts;
    if (known.size() > 4096) known.clear();
    auto it = known.find(text);
    if (it == known.end())
        it = known.emplace(std::string(text), std::make_shared<TypedText>(typed_text(text))).first;
    if (!g.screen.shows_frames()) {
        // no one sees the steps: the last one at once, after the pauses of them all
        const TypedText& typed = *it->second;
        const i32 last = i32((typed.cp932_size() + kTypeBytes - 1) / kTypeBytes);
        label.caption.assign(typed.prefix(std::size_t(kTypeBytes * last)));
        g.t.type_pos = last;
        g.repaint();
        g.pause(kTypeStepMs * (last + 1));
        g.t.type_pos = 0;
        return;
    }
    // held by its own share, so that the cache may be cleared while the message is typed
    const std::shared_ptr<const TypedText> typed = it->second;
    const std::size_t len = typed->cp932_size();
    for (i32 k = 0; std::size_t(kTypeBytes * k) < len + kTypeBytes; ++k) {
        label.caption.assign(typed->prefix(std::size_t(kTypeBytes * k)));
        g.t.type_pos = k;
        g.repaint();
        g.pause(kTypeStepMs);
    }
    g.t.type_pos = 0;
}

void type_message(Game& g, std::string_view text) {
    if (g.tracing()) g.note("type", transcript_text(text));
    CountGuard quiet(g.quiet);
    type_into(g, g.w.moji_l, text);
    g.repaint();
    g.pause(500);
}

void push_message(Game& g, std::string_view text) {
    if (g.tracing()) g.note("push", transcript_text(text));
    CountGuard quiet(g.quiet);
    g.w.moji_l.caption += '\r';
    g.w.moji_l.caption += text;
    g.repaint();
    g.pause(500);
}

void set_message(Game& g, std::string_view text) {
    if (g.tracing()) g.note("caption moji_l", transcript_text(text));
    if (text.empty()) {
        g.w.moji_l.caption.clear();  // every step on the road clears it
    } else {
        g.w.moji_l.caption.assign(text);
    }
}

void flash_enemy(Game& g) {
    g.note("flash", "enemy");
    CountGuard quiet(g.quiet);
    g.w.cg_bak.bgcolor = kRed;
    if (!g.screen.shows_frames()) {  // the eleven blinks, unseen: their time alone
        g.w.cg.visible = true;
        g.repaint();
        g.pause(11 * 20);
        g.w.cg_bak.bgcolor = kBlack;
        return;
    }
    for (int i = 0; i < 11; ++i) {
        g.w.cg.visible = false;
        g.repaint();
        g.pause(10);
        g.w.cg.visible = true;
        g.repaint();
        g.pause(10);
    }
    g.w.cg_bak.bgcolor = kBlack;
}

void flash_message(Game& g, Color c, int times) {
    if (g.tracing()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", c & 0xFFFFFFu);
        g.note("flash", c == kBlue ? "blue" : c == kBlack ? "dark" : c == kRed ? "red" : hex);
    }
    CountGuard quiet(g.quiet);
    if (!g.screen.shows_frames() && times > 0) {  // the flashes, unseen: their time alone
        g.w.moji_l.bgcolor = kWhite;
        g.repaint();
        g.pause(20 * times);
        return;
    }
    for (int i = 0; i < times; ++i) {
        g.w.moji_l.bgcolor = c;
        g.repaint();
        g.pause(10);
        g.w.moji_l.bgcolor = kWhite;
        g.repaint();
        g.pause(10);
    }
}

void load_bak(Game& g, std::string_view file) {
    g.bak_file.assign(file);
    g.screen.load_picture(Img::bak, g.cg_path(file));
}

void draw_bak(Game& g) {
    g.note("show", g.bak_file);
    g.screen.stretch_copy(Img::cg, {0, 0, 120, 120}, Img::bak, {0, 0, 10, 10});
}

void show_picture(Game& g, std::string_view file) {
    load_bak(g, file);
    draw_bak(g);
}

void clear_picture(Game& g) {
    g.note("clear");
    g.screen.set_brush(Img::cg, kBlack);
    g.screen.set_pen(Img::cg, kBlack, 1);
    g.screen.rectangle(Img::cg, {0, 0, 120, 120});
}

void play_sound(Game& g, std::string_view name) {
    g.note("sound", name);
    g.audio.play_sound(g.dat_path(name));
}

void play_music(Game& g, std::string_view name) {
    if (name.empty()) return;
    g.note("music", name);
    if (name == "not") {
        g.audio.stop_music();
    } else {
        g.audio.play_music(g.dat_path(name));
    }
}

}  // namespace sol
