#include "screen/display.h"

#include <algorithm>
#include <cstdio>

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

// Sets a caption only when it changes, so an unchanged panel costs no copy.
void set(std::string& caption, const std::string& text) {
    if (caption != text) caption = text;
}

// The seals on magic and extra, the combo count and the brain badge.
void seals_and_badges(Game& g) {
    const Tmy& m = g.my;
    Window& w = g.w;
    w.magic_b.enabled = !(m.seal == 1 && w.magic_b.visible);
    w.hatena_b.enabled = !(m.seal == 2 && w.hatena_b.visible);
    w.combo_l.visible = m.combo >= 5;
    std::string& x = g.display.status.text;
    x.clear();
    if (!g.words) {
        x.append("Combo ");
        append_num(x, m.combo);
    } else {
        g.display.status.combo.fill_into(x, g.tr("Combo {n}"), {{"n", Num(m.combo)}});
    }
    set(w.combo_l.caption, x);
    if (g.t.brain == 0) {
        w.nou_l.visible = false;
    } else if (g.t.brain == 1) {
        w.nou_l.visible = true;
        w.nou_l.caption = g.tr("[F.Brain]");
    } else if (g.t.brain == 2) {
        w.nou_l.visible = true;
        w.nou_l.caption = g.tr("[F.B.x2!]");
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

// The combo stops at 9999, once and for all.
void cap_combo(Tmy& m) {
    if (m.combo >= 9999) {
        m.combo = 9999;
        m.combo_capped = 1;
    }
}

// The item buttons: one for the ordinary items held, one for the rare ones.
void item_buttons(Game& g) {
    const Tmy& m = g.my;
    bool ordinary = false, rare = false;
    for (int b = 0; b < 512 && !(ordinary && rare); b += 32) {
        i32 most = 0;  // most of the inventory is empty: look at 32 counts at once
        for (int i = b; i < b + 32; ++i) most = std::max(most, m.item_count[i]);
        if (most < 1) continue;
        for (int i = b; i < b + 32; ++i)
            if (m.item_count[i] >= 1)
                (is_ordinary(g.tables.item_table[i].kind) ? ordinary : rare) = true;
    }
    g.w.item_b.visible = ordinary;
    g.w.item_b2.visible = rare;
}

// The score, kept within its bounds, and its rank word.
void rank_line(Game& g) {
    Tmy& m = g.my;
    if (m.point < 0) m.point = 0;
    if (m.point > 999999999) m.point = 999999999;
    const std::string& rank = entry(g.shown().rank_names, m.point / 15000);
    std::string& x = g.display.status.text;
    x.clear();
    if (!g.words) {
        append_num(x, m.point);
        x.append("点 ,Rank>").append(rank.empty() ? std::string_view("END") : rank);
    } else {
        g.display.status.rank.fill_into(
            x, g.tr("{point}点 ,Rank>{rank}"),
            {{"point", Num(m.point)}, {"rank", rank.empty() ? g.tr("END") : rank}});
    }
    set(g.w.rank_l.caption, x);
}

// The land and upgrade buttons and the land icon for the plot of this code (-1 off the
// road); leaves the land line of the status text in the line buffer.
void land(Game& g, i32 code) {
    const Tmy& m = g.my;
    Window& w = g.w;
    DisplayCaches::StatusBuffers& sb = g.display.status;
    const PlotKind* plot = plot_kind(code);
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
    sb.line.clear();
    sb.tochi.clear();
    if (plot) {
        append_land_line(g, *plot, code, sb.line, sb.land_line);
        land_caption(g, *plot, code, sb.tochi);
    }
    if (!sb.tochi.empty()) set(w.tochi_b.caption, sb.tochi);
    if (plot && plot->hides_upgrade) w.tochi_b2.visible = false;
    const LandIcon shown = plot ? plot->icon : nullptr;
    for (LandIcon icon : kLandIcons) (w.*icon).visible = icon == shown;
}

// The status text as the Japanese game has always written it: the very text of the
// template of which it is the key, written straight, for the panel is refreshed every 10 ms
// (words_test holds the two to the same bytes).
void japanese_status_text(Game& g, i32 jlv) {
    const Tmy& m = g.my;
    std::string& x = g.display.status.text;
    x.assign("◆LV:");
    append_num(x, m.lv);
    x.append(" exp:");
    append_num(x, m.exp);
    x.append("/99\r\rJOB:").append(entry(g.tables.job_names, m.job)).append(" Lv:");
    if (jlv > 4) {  // a mastered job
        x.append("M");
    } else {
        append_num(x, jlv);
    }
    x.append("\r\r");
    if (m.distance >= 401) {
        x.append(
            "HP:????"
            "/????");  // split so that no trigraph is read
    } else {
        x.append("HP:");
        append_num(x, m.hp);
        x.append("/");
        append_num(x, m.max_hp);
    }
    x.append("\r\rMP:");
    append_num(x, m.mp);
    x.append("/");
    append_num(x, m.max_mp);
    x.append("\r距離:");
    append_num(x, m.distance);
    x.append("m\r").append(g.display.status.line);
    set(g.w.state_l.caption, x);
}

// The status text, closed by the land line; red while HP is low.
void status_text(Game& g) {
    const Tmy& m = g.my;
    Window& w = g.w;
    std::string& x = g.display.status.text;
    const i32 jlv = m.job >= 0 && m.job < kJobLv ? m.job_lv[m.job] : 0;
    w.hp_l.visible = m.distance < 401;
    if (!g.words) {
        japanese_status_text(g, jlv);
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
    x.clear();
    if (!g.words) {
        x.append("GOLD:");
        append_num(x, m.gold);
        x.append("円");
    } else {
        sb.gold.fill_into(x, g.tr("GOLD:{gold}円"), {{"gold", Num(m.gold)}});
    }
    set(w.gold_l.caption, x);
    x.clear();
    if (!g.words) {
        x.append("転生石:");
        append_num(x, m.stones);
        x.append("コ");
    } else {
        sb.stones.fill_into(x, g.tr("転生石:{stones}コ"), {{"stones", Num(m.stones)}});
    }
    set(w.ten_l.caption, x);
    x.clear();
    if (g.t.in_battle && !g.words) {
        x.append(g.t.enemy_name).append("\rLV:");
        append_num(x, g.t.enemy_lv);
    } else if (g.t.in_battle) {
        sb.enemy.fill_into(x, g.tr("{enemy}\rLV:{lv}"),
                           {{"enemy", shown_enemy_name(g)}, {"lv", Num(g.t.enemy_lv)}});
    }
    set(w.e_state_l.caption, x);
}

// HP, MP, distance and the job level brought back within their bounds.
void restore_bounds(Tmy& m) {
    if (m.hp > m.max_hp) m.hp = m.max_hp;
    if (m.mp > m.max_mp) m.mp = m.max_mp;
    if (m.distance < 1) m.distance = 1;
    if (m.job >= 0 && m.job < kJobLv && m.job_lv[m.job] > 5) m.job_lv[m.job] = 5;
}

// The rebirth box's copy of the message, and the names of the sword and the magic.
void mirror_and_captions(Game& g) {
    const Tmy& m = g.my;
    Window& w = g.w;
    if (w.job_box.visible) set(w.moji_l2.caption, w.moji_l.caption);
    set(w.ken_b.caption, entry(g.shown().sword_names, div(m.sword_skill, 10)));
    std::string& x = g.display.status.text;
    const std::string& magic = entry(g.shown().magic_names, div(m.magic_skill, 10));
    x.clear();
    if (!g.words) {
        x.append(magic).append("(MP-2)");
    } else {
        g.display.status.magic.fill_into(x, g.tr("{magic}(MP-2)"), {{"magic", magic}});
    }
    set(w.magic_b.caption, x);
}

}  // namespace

// Each step reads what the steps before it have set: the combo is shown before it is
// capped, and HP is shown before it is brought down to its maximum.
void refresh_status(Game& g) {
    Tmy& m = g.my;
    Window& w = g.w;
    const i32 code = m.distance >= 0 && m.distance < kLand ? m.land[m.distance] : -1;
    g.tables.job_names[Job::kogal] = "コギャル";  // kept: whatever job.dat names it
    seals_and_badges(g);
    food_bar(g);
    cap_combo(m);
    item_buttons(g);
    rank_line(g);
    w.state_l.color = div(m.max_hp, 5) < m.hp ? 0x01FED1 : 0xFF0000;
    land(g, code);
    status_text(g);
    bars_and_lines(g);
    w.magic_b.visible = m.max_mp >= 3;
    w.hatena_b.visible = m.max_mp >= 5;
    restore_bounds(m);
    mirror_and_captions(g);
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
    auto it = known.find(std::string(text));
    if (it == known.end())
        it = known.emplace(std::string(text), std::make_shared<TypedText>(typed_text(text))).first;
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
    g.w.moji_l.caption.assign(text);
}

void flash_enemy(Game& g) {
    g.note("flash", "enemy");
    CountGuard quiet(g.quiet);
    g.w.cg_bak.bgcolor = kRed;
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
    g.screen.load_picture(Img::bak, g.cg(file));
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
    g.audio.play_sound(g.dat(name));
}

void play_music(Game& g, std::string_view name) {
    if (name.empty()) return;
    g.note("music", name);
    if (name == "not") {
        g.audio.stop_music();
    } else {
        g.audio.play_music(g.dat(name));
    }
}

}  // namespace sol
