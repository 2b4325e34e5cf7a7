#include "core/display.h"

#include <cstdio>

#include "core/codec.h"

namespace sol {
namespace {

const std::string& entry(const std::array<std::string, kTable>& table, i32 i) {
    static const std::string empty;
    return i >= 0 && i < kTable ? table[i] : empty;
}

bool upgradable_or_grave(i32 code) {
    return (code >= 1 && code <= 7) || code == 10 || code == 11 || (code >= 20 && code <= 28) ||
           code == 30;
}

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

// The plot under the hero: its line in the status text, the land button's caption (empty:
// none given), whether the upgrade button is hidden, and its icon.
struct Plot {
    std::string line;
    std::string tochi;
    bool hide_upgrade = false;
    LandIcon icon = nullptr;
};

Plot plot_of(const Game& g, i32 code) {
    const Tmy& m = g.my;
    const auto& inns = g.tables.inn_names;
    i32 price = m.lv + (div(m.lv, 5) + 1) * code;
    if (code == 0) return {"無法地帯", "この土地を買う", true, &Window::muhou_cg};
    if (code == 1) return {"宿屋", "宿を取る(-" + num(m.lv) + "円)", false, &Window::house_cg};
    if (code >= 2 && code <= 7)
        return {"宿屋Lv" + num(code) + "\r " + inns[code], "宿を取る(-" + num(price) + "円)", false,
                &Window::house_cg2};
    if (code == 8) return {"Master宿屋\r " + inns[8], "宿を取る(-1円)", true, &Window::house_cg3};
    if (code == 10) return {"神殿", "転生", false, &Window::ten_cg};
    if (code == 11) return {"大神殿", "転生", false, &Window::ten_cg2};
    if (code == 12) return {"魔神殿", "転生", true, &Window::ten_cg3};
    if (code == 20) return {"沼地", "", false, &Window::numa};
    if (code >= 21 && code <= 28) return {"沼地Lv" + num(code - 19), "", false, &Window::numa2};
    if (code == 29) return {"Master沼地", "", true, &Window::numa3};
    if (code == 30) return {"墓地", "", false, &Window::haka_cg};
    if (code == 31) return {"悪魔城", "契約", true, &Window::haka_cg2};
    if (code == 50) return {"畑", "", true, &Window::hatake_cg};
    if (code == 51) return {"畑", "", true, &Window::hatake_cg2};
    return {};  // no such plot is ever made
}

}  // namespace

void refresh_status(Game& g) {
    Tmy& m = g.my;
    Transient& t = g.t;
    Window& w = g.w;
    auto& jobs = g.tables.job_names;
    const bool job_ok = m.job >= 0 && m.job < kJobLv;
    const i32 code = m.distance >= 0 && m.distance < kLand ? m.land[m.distance] : -1;

    jobs[27] = "コギャル";  // 1
    w.magic_b.enabled = !(m.seal == 1 && w.magic_b.visible);  // 2
    w.hatena_b.enabled = !(m.seal == 2 && w.hatena_b.visible);
    w.combo_l.visible = m.combo >= 5;  // 3
    w.combo_l.caption = "Combo " + num(m.combo);
    if (t.brain == 0) {  // 4
        w.nou_l.visible = false;
    } else if (t.brain == 1) {
        w.nou_l.visible = true;
        w.nou_l.caption = "[F.Brain]";
    } else if (t.brain == 2) {
        w.nou_l.visible = true;
        w.nou_l.caption = "[F.B.x2!]";
    }
    if (m.food > m.food_max) m.food = m.food_max;  // 5
    w.food_l.progress = m.food;
    w.food_l.max_value = m.food_max;
    w.food_l.color = food_colour(m.food, w.food_l.color);
    if (m.combo >= 9999) {  // 6
        m.combo = 9999;
        m.combo_capped = 1;
    }
    bool ordinary = false, rare = false;  // 7
    for (int i = 0; i < 512; ++i) {
        if (m.item_count[i] < 1) continue;
        (g.tables.item_table[i].kind < 100 ? ordinary : rare) = true;
    }
    w.item_b.visible = ordinary;
    w.item_b2.visible = rare;
    if (m.point < 0) m.point = 0;  // 8
    if (m.point > 999999999) m.point = 999999999;
    const std::string& rank = entry(g.tables.rank_names, m.point / 15000);  // 9
    w.rank_l.caption = num(m.point) + "点 ,Rank>" + (rank.empty() ? std::string("END") : rank);
    w.state_l.color = div(m.max_hp, 5) < m.hp ? 0x01FED1 : 0xFF0000;  // 10
    if (upgradable_or_grave(code)) w.tochi_b2.visible = true;  // 11
    if (((code >= 0 && code <= 19) || code == 31) && !t.in_battle) {  // 12
        w.tochi_b.visible = true;
    } else if ((code >= 20 && code <= 30) || code == 50 || code == 51) {
        w.tochi_b.visible = false;
    }
    if (t.pending_event != 0) {  // 13
        w.hatena_b.enabled = w.tochi_b.enabled = w.tochi_b2.enabled = false;
    } else {
        w.tochi_b.enabled = w.tochi_b2.enabled = true;
        if (!(m.seal == 2 && w.hatena_b.visible)) w.hatena_b.enabled = true;
    }
    Plot plot = plot_of(g, code);  // 14
    if (!plot.tochi.empty()) w.tochi_b.caption = plot.tochi;
    if (plot.hide_upgrade) w.tochi_b2.visible = false;
    for (LandIcon icon : kLandIcons) (w.*icon).visible = icon == plot.icon;
    const i32 jlv = job_ok ? m.job_lv[m.job] : 0;  // 15
    std::string job_level = jlv > 4 ? "M" : num(jlv);
    std::string hp_text;  // 16
    if (m.distance >= 401) {
        hp_text = "HP:????/????";
        w.hp_l.visible = false;
    } else {
        hp_text = "HP:" + num(m.hp) + "/" + num(m.max_hp);
        w.hp_l.visible = true;
    }
    w.state_l.caption = "◆LV:" + num(m.lv) + " exp:" + num(m.exp) + "/99\r\rJOB:" +  // 17
                        entry(jobs, m.job) + " Lv:" + job_level + "\r\r" + hp_text + "\r\rMP:" +
                        num(m.mp) + "/" + num(m.max_mp) + "\r距離:" + num(m.distance) + "m\r" +
                        plot.line;
    w.hp_l.progress = m.hp;  // 18
    w.hp_l.max_value = m.max_hp;
    w.exp_l.progress = m.exp;
    w.exp_l.max_value = 100;
    w.gold_l.caption = "GOLD:" + num(m.gold) + "円";  // 19
    w.ten_l.caption = "転生石:" + num(m.stones) + "コ";
    w.e_state_l.caption =  // 20
        t.in_battle ? t.enemy_name + "\rLV:" + num(t.enemy_lv) : std::string();
    w.magic_b.visible = m.max_mp >= 3;  // 21
    w.hatena_b.visible = m.max_mp >= 5;
    if (m.hp > m.max_hp) m.hp = m.max_hp;  // 22
    if (m.mp > m.max_mp) m.mp = m.max_mp;
    if (m.distance < 1) m.distance = 1;
    if (job_ok && m.job_lv[m.job] > 5) m.job_lv[m.job] = 5;
    if (w.job_box.visible) w.moji_l2.caption = w.moji_l.caption;  // 23
    w.ken_b.caption = entry(g.tables.sword_names, div(m.sword_skill, 10));  // 24
    w.magic_b.caption = entry(g.tables.magic_names, div(m.magic_skill, 10)) + "(MP-2)";
}

void type_message(Game& g, std::string_view text) {
    if (g.tracing()) g.note("type", transcript_text(text));
    ++g.quiet;
    TypedText typed = typed_text(text);
    const std::size_t len = typed.cp932_size();
    for (i32 k = 0; std::size_t(2 * k) <= len + 1; ++k) {
        g.w.moji_l.caption.assign(typed.prefix(std::size_t(2 * k)));
        g.t.type_pos = k;
        g.repaint();
        g.pause(15);
    }
    g.t.type_pos = 0;
    g.repaint();
    g.pause(500);
    --g.quiet;
}

void push_message(Game& g, std::string_view text) {
    if (g.tracing()) g.note("push", transcript_text(text));
    ++g.quiet;
    g.w.moji_l.caption += '\r';
    g.w.moji_l.caption += text;
    g.repaint();
    g.pause(500);
    --g.quiet;
}

void set_message(Game& g, std::string_view text) {
    if (g.tracing()) g.note("caption moji_l", transcript_text(text));
    g.w.moji_l.caption.assign(text);
}

void flash_enemy(Game& g) {
    g.note("flash", "enemy");
    ++g.quiet;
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
    --g.quiet;
}

void flash_message(Game& g, Color c) {
    if (g.tracing()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", c & 0xFFFFFFu);
        g.note("flash", c == kBlue ? "blue" : c == kBlack ? "dark" : c == kRed ? "red" : hex);
    }
    ++g.quiet;
    for (int i = 0; i < 11; ++i) {
        g.w.moji_l.bgcolor = c;
        g.repaint();
        g.pause(10);
        g.w.moji_l.bgcolor = kWhite;
        g.repaint();
        g.pause(10);
    }
    --g.quiet;
}

void load_bak(Game& g, std::string_view file) {
    g.bak_file.assign(file);
    g.screen.load_picture(Img::bak, g.cg(file).string());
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
    g.audio.play_sound(g.dat(name).string());
}

void play_music(Game& g, std::string_view name) {
    if (name.empty()) return;
    g.note("music", name);
    if (name == "not") {
        g.audio.stop_music();
    } else {
        g.audio.play_music(g.dat(name).string());
    }
}

void play_story(Game& g, i32 n) {
    g.note("story", num(n));
    g.stories.push_back(n);
}

}  // namespace sol
