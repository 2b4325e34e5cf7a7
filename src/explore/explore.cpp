#include "explore/explore.h"

#include <array>
#include <string>

#include "combat/combat.h"
#include "core/display.h"
#include "items/items.h"

namespace sol {
namespace {

void offer_upgrade_here(Game& g) {
    if (upgradable(plot_here(g.my))) g.w.tochi_b2.visible = true;
}

// A battle has begun: the hero can neither walk nor deal in land until it ends.
void hide_road_buttons(Game& g) {
    g.w.go_b.visible = false;
    g.w.back_b.visible = false;
    g.w.tochi_b.visible = false;
    g.w.tochi_b2.visible = false;
}

// ---- the fixed bosses -------------------------------------------------------------------

struct Boss {
    i32 distance, stage, kind;
    const char* name;
    const char* message;
    const char* picture;
    const char* music;
    i32 lv_add, hp_mul, hp_add;
    bool music_first;  // the three later bosses start their music before the battle
};

// The 400 m princess shows boss4.bmp and the 500 m knight boss3.bmp: the files are numbered
// in the order they were drawn, not by distance.
constexpr Boss kBosses[] = {
    {100, 0, 101, "火の鳥", "火の鳥がアラワレタ!!", "boss0.bmp", "mar00.mid", 4, 5, 4, false},
    {200, 1, 102, "ドラゴン", "ドラゴンがアラワレタ!!", "boss1.bmp", "mar00.mid", 5, 6, 5, false},
    {300, 2, 103, "ビッグ・オー", "巨神ビッグ・オーがアラワレタ!!", "boss2.bmp", "mar00.mid", 6, 7,
     6, true},
    {400, 3, 107, "王女リリアス", "王女リリアスがアラワレタ!!", "boss4.bmp", "mar00.mid", 10, 8, 6,
     true},
    {500, 4, 111, "リリウス", "夜の騎士リリウスがアラワレタ!!", "boss3.bmp", "ending.mid", 20, 8, 6,
     true},
};

const Boss* boss_here(const Game& g) {
    for (const Boss& b : kBosses)
        if (b.distance == g.my.distance && b.stage == g.my.boss_stage) return &b;
    return nullptr;
}

void boss_comes(Game& g, const Boss& b) {
    if (b.music_first) {
        play_music(g, b.music);
        g.t.in_battle = true;
        play_sound(g, "dragon.wav");
    } else {
        g.t.in_battle = true;
        play_sound(g, "dragon.wav");
        play_music(g, b.music);
    }
    type_message(g, b.message);
    g.t.enemy_kind = b.kind;
    load_bak(g, b.picture);
    g.t.enemy_name = b.name;
    g.t.enemy_lv = g.my.lv + b.lv_add;
    g.t.enemy_hp = b.hp_mul * g.t.enemy_lv + b.hp_add;
    draw_bak(g);
    hide_road_buttons(g);  // no item button against a boss
}

// ---- the story points -------------------------------------------------------------------

// Scene n + 1 waits at kStoryDistances[n] for a hero who has seen n scenes.
constexpr std::array<i32, 21> kStoryDistances = {10,  30,  50,  70,  90,  110, 130,
                                                 150, 180, 210, 230, 250, 270, 290,
                                                 310, 330, 350, 370, 390, 410, 430};

bool story_due(const Game& g) {
    const i32 s = g.my.story_stage;
    return s >= 0 && s < i32(kStoryDistances.size()) &&
           kStoryDistances[std::size_t(s)] == g.my.distance;
}

// ---- walking away from what waits for the sword ------------------------------------------

void walk_away(Game& g, i32 event) {
    Tmy& m = g.my;
    flash_message_red(g);
    switch (event) {
        case 1: {  // a trap: it takes all but the last HP, and nothing from a hero at 2 or less
            i32 n = m.hp - 1;
            if (n <= 1) n = 0;
            type_message(g, num(n) + "ダメージくらった");
            m.hp -= n;
            clear_picture(g);
            g.t.pending_event = 0;
            break;
        }
        case 2:  // a strange trap gnaws at the maximum, down to 3
            type_message(g, "最大Hpが" + num(1) + "減ってしまった");
            m.max_hp -= 1;
            if (m.max_hp < 3) m.max_hp = 3;
            clear_picture(g);
            g.t.pending_event = 0;
            break;
        case 4: {  // a mine goes off under the hero's feet
            const i32 n = div(m.max_hp, 2);
            type_message(g, num(n) + "ダメージくらった");
            m.hp -= n;
            check_battle_end(g);
            clear_picture(g);
            g.t.pending_event = 0;
            break;
        }
        case 5:
        case 6: {  // thorns cut and hold: only the sword clears them
            const i32 n = div(m.max_hp, 4);
            type_message(g, num(n) + "ダメージくらった");
            draw_bak(g);
            m.hp -= n;
            check_battle_end(g);
            break;
        }
        case 7:
        case 8:  // an offer left standing; the yes/no box normally keeps the hero from this
            clear_picture(g);
            g.t.pending_event = 0;
            break;
        default:
            break;
    }
}

// The footsteps on the picture area: one "トコ" in the upper left, then one lower right.
void footsteps(Game& g) {
    Screen& s = g.screen;
    s.set_brush(Img::cg, kBlack);
    s.set_pen(Img::cg, kBlack, 1);
    s.rectangle(Img::cg, {0, 0, 120, 120});
    const i32 x = g.R(60);
    const i32 y = g.R(60);
    s.text_out(Img::cg, x, y, "トコ", kWhite, 12, false);
    g.repaint();
    g.pause(60);
    const i32 a = g.R(25);
    const i32 b = g.R(25);
    s.text_out(Img::cg, 60 + a, 60 + b, "トコ", kWhite, 12, false);
    g.repaint();
    g.pause(20);
}

}  // namespace

void go_bClick(Game& g) {
    Tmy& m = g.my;
    Transient& t = g.t;
    g.w.list_box.visible = false;
    g.w.width = 263;
    refresh_status(g);
    g.repaint();
    play_sound(g, "key.wav");

    if (t.pending_event == 3) t.pending_event = 0;  // a box is simply left behind
    if (t.pending_event >= 1) {
        walk_away(g, t.pending_event);
        return;
    }

    m.distance += 1;
    if (m.distance >= 501) {  // the end of the road
        m.distance = 500;
        return;
    }
    g.w.back_b.visible = true;
    footsteps(g);

    if (m.job != 21) m.food -= 1;  // the prospector lives off the land, but still starves
    if (m.food <= 0) {
        m.hp = 0;
        type_message(g, "「ううう・・・お腹が減って、もうダメだ・・・」");
        check_battle_end(g);
        return;
    }

    set_message(g, "");
    offer_upgrade_here(g);

    if (const Boss* b = boss_here(g)) {
        boss_comes(g, *b);
    } else if (m.distance == 201 && m.job_lv[20] <= 1) {
        // the 201 m door opens only for a hero who has served as 従者
        type_message(g, "扉があって先へ進めない。");
        push_message(g, "何かの力によって50m吹き飛ばされた!!");
        m.distance -= 50;
        offer_upgrade_here(g);
    } else if (m.distance == 301 && m.lv < 100) {
        type_message(g, "巨神ﾋﾞｯｸﾞ･ｵｰ「おまえは弱すぎる････」");
        push_message(g, "何かの力によって50m吹き飛ばされた!!");
        m.distance -= 50;
    } else if (m.distance == 401 && m.job_lv[26] <= 1) {
        m.distance = 400;  // held without a word until the hero has served as ＜レイディ＞
    } else if (story_due(g)) {
        m.story_stage += 1;
        play_story(g, m.story_stage);
    } else {
        roll_event(g);
    }
}

// ---- the random events ------------------------------------------------------------------

namespace {

// Text A typed, then the same text with B on a second line, typed again from its start.
void two_line_find(Game& g, std::string_view a, std::string_view b) {
    type_message(g, a);
    std::string both = g.w.moji_l.caption;
    both += '\r';
    both += b;
    type_message(g, both);
}

void blue_drug(Game& g) {
    show_picture(g, "drug2.bmp");
    two_line_find(g, "ブルードラッグ発見", "HPが10回復");
    g.my.hp += 10;
    play_sound(g, "drug.wav");
}

void red_drug(Game& g) {
    show_picture(g, "drug.bmp");
    two_line_find(g, "レッドドラッグ発見", "MPが5回復");
    g.my.mp += 5;
    play_sound(g, "drug.wav");
}

const std::string& enemy_name_of(const Game& g, i32 kind) {
    static const std::string none;
    return kind >= 0 && kind < kTable ? g.tables.enemy_names[std::size_t(kind)] : none;
}

bool any_enemy_name(const Game& g) {
    for (i32 k = 0; k < 100; ++k)
        if (!enemy_name_of(g, k).empty()) return true;
    return false;
}

// What a traveller may sell and a warrior may stake: a named item of the lower kinds.
bool offerable(const Game& g, i32 i) {
    const TItem& it = g.tables.item_table[std::size_t(i)];
    return !it.name.empty() && it.kind < 14;
}

i32 pick_offer_item(Game& g) {
    i32 i = g.R(512);
    bool any = false;
    for (i32 k = 0; k < 512 && !any; ++k) any = offerable(g, k);
    // With no item to offer at all the first draw stands rather than drawing for ever.
    while (any && !offerable(g, i)) i = g.R(512);
    return i;
}

struct Apostle {
    i32 combo, kind;
    const char* name;
    const char* picture;
    i32 hp_add;
};

// The apostle of the 100th win wears combo60.bmp.
constexpr Apostle kApostles[] = {
    {9, 90, "何者かの影", "combo10.bmp", 3},   {19, 91, "黒き者", "combo20.bmp", 4},
    {29, 92, "黒き戦士", "combo30.bmp", 5},    {39, 93, "黒き騎士", "combo40.bmp", 6},
    {49, 94, "黒き闘士", "combo50.bmp", 7},    {99, 95, "黒き獣", "combo60.bmp", 8},
    {199, 96, "黒き悪魔", "combo200.bmp", 9},  {499, 97, "黒き王", "combo500.bmp", 10},
    {998, 98, "戦いの跡", "combo998.bmp", 11},
};

void apostle_comes(Game& g, const Apostle& a) {
    Transient& t = g.t;
    t.in_battle = true;
    play_sound(g, "gii.wav");
    t.enemy_kind = a.kind;
    load_bak(g, a.picture);
    t.enemy_name = a.name;
    t.enemy_lv = g.my.lv + 1;
    t.enemy_hp = 4 * t.enemy_lv + a.hp_add;
    type_message(g, "Comboを打ち止めし使徒・" + t.enemy_name + "があらわれた!!");
    draw_bak(g);
    hide_road_buttons(g);
}

// An enemy, an apostle of the combo, or on owned land perhaps nothing at all.
void enemy_event(Game& g) {
    if (plot_here(g.my) != 0 && g.R(3) == 0) return;  // an owned plot is calm one time in three
    for (const Apostle& a : kApostles) {
        if (g.my.combo == a.combo) {
            apostle_comes(g, a);
            return;
        }
    }
    spawn_enemy(g);
}

void pit(Game& g) {
    Tmy& m = g.my;
    i32 fall;
    if (g.R(10) == 0) {
        show_picture(g, "otosi2.bmp");
        fall = 20 + g.R(20);
        type_message(g, "特大落とし穴だ!!");
    } else {
        show_picture(g, "otosi.bmp");
        fall = g.R(20);
        type_message(g, "落とし穴だ!!");
    }
    const i32 dodge = g.R(5);
    if (dodge == 0 || m.job == 6) {  // the wild child always jumps clear
        type_message(g, "・・・すぐに避けたので落ちなかった。");
        return;
    }
    play_sound(g, "1.wav");
    set_message(g, "ヒューン！！");
    for (int i = 0; i < 15; ++i) {  // the picture slides up 10 pixels a frame
        g.screen.stretch_copy(Img::cg, {0, -10, 120, 110}, Img::cg, {0, 0, 120, 120});
        g.repaint();
        g.pause(10);
    }
    g.pause(400);
    type_message(g, num(fall) + "m 戻されてしまった!");
    m.distance -= fall;
    if (m.distance < 1) m.distance = 1;
    offer_upgrade_here(g);
}

void blue_or_purple_drug(Game& g) {
    if (g.R(10) == 0) {
        show_picture(g, "drug3.bmp");
        type_message(g, "パープルドラッグ発見");
        push_message(g, "HP,MPが50回復");
        g.my.hp += 50;
        g.my.mp += 50;
        play_sound(g, "drug2.wav");
    } else {
        blue_drug(g);
    }
}

void white_red_or_yellow_drug(Game& g) {
    const i32 v = g.R(10);
    if (v == 0) {
        show_picture(g, "drug4.bmp");
        type_message(g, "ホワイトドラッグ発見");
        push_message(g, "経験値が50増加");
        g.my.exp += 50;
        play_sound(g, "drug2.wav");
    } else if (v <= 6) {
        red_drug(g);
    } else {
        show_picture(g, "drug5.bmp");
        two_line_find(g, "イエロードラッグ発見", "食料が5回復");
        g.my.food += 5;
        play_sound(g, "drug.wav");
    }
}

void curse(Game& g) {
    Tmy& m = g.my;
    const i32 v = g.R(10);
    if (v == 0) {
        show_picture(g, "noroi2.bmp");
        two_line_find(g, "Ｍの呪いだ!!", "HPとMPが1/10になってしまった!!");
        m.hp = div(m.hp, 10) + 1;
        m.mp = div(m.mp, 10) + 1;
    } else if (v == 1) {
        show_picture(g, "hitokui.bmp");
        two_line_find(g, "人食い花だ!!", "食料が10減ってしまった!!");
        m.food -= 10;  // may leave nothing: the next step forward starves
    } else {
        show_picture(g, "noroi.bmp");
        two_line_find(g, "ムンドゥグルの呪いだ!!", "HPとMPが半分になってしまった!!");
        m.hp -= div(m.hp, 2);  // rounds in the hero's favour: 7 becomes 4
        m.mp -= div(m.mp, 2);
    }
    play_sound(g, "noroi.wav");
}

void item_and_music(Game& g) {
    if (g.R(10) == 0) gain_item(g);
    static constexpr const char* kTunes[] = {"r01.mid", "lilias.mid", "lilias_song.mid",
                                             "ame.mid", "i.mid",      "sa.mid"};
    const i32 v = g.R(10);
    if (v < 6) play_music(g, kTunes[v]);
}

void gold(Game& g) {
    if (g.R(10) == 0) {
        show_picture(g, "money2.bmp");
        two_line_find(g, "大金塊を発見!!", "お金300円発見!!");
        g.my.gold += 300;
    } else {
        show_picture(g, "money.bmp");
        two_line_find(g, "砂金を発見!!", "お金100円発見!!");
        g.my.gold += 100;
    }
    play_sound(g, "gold.wav");
}

void ufo(Game& g) {
    Transient& t = g.t;
    t.in_battle = true;
    play_sound(g, "boss.wav");
    if (g.R(10) == 0) {
        type_message(g, "Mr.ULTIMATEがアラワレタ!!");
        t.enemy_kind = 100;
        load_bak(g, "ufo2.bmp");
        t.enemy_name = "Mr.ULTIMATE";
        t.enemy_lv = g.my.lv + 3;
    } else {
        type_message(g, "Ｍｒ．ｕｆｏがアラワレタ!!");
        t.enemy_kind = 99;
        load_bak(g, "ufo.bmp");
        t.enemy_name = "Ｍｒ．ｕｆｏ";
        t.enemy_lv = g.my.lv + 1;
    }
    t.enemy_hp = 4 * t.enemy_lv + 3;
    draw_bak(g);
    hide_road_buttons(g);  // no item button against a UFO
}

void trap_or_brain(Game& g) {
    if (g.R(6) == 0) {
        if (g.R(10) == 0) {
            show_picture(g, "nou2.bmp");
            type_message(g, "焼きつく脳だ!!");
            push_message(g, "次回戦闘中のみ攻撃力2倍になる!!");
            g.t.brain = 2;
        } else {
            show_picture(g, "nou.bmp");
            type_message(g, "燃える脳だ!!");
            push_message(g, "次回戦闘中のみ攻撃力1.5倍になる!!");
            g.t.brain = 1;
        }
        play_sound(g, "nou.wav");
    } else {
        if (g.R(10) == 0) {
            show_picture(g, "trap2.bmp");
            set_message(g, "変なトラップだ!?\r剣で打ち払え!!");
            g.t.pending_event = 2;
        } else {
            show_picture(g, "trap.bmp");
            set_message(g, "トラップだ!?\r剣で打ち払え!!");
            g.t.pending_event = 1;
        }
        play_sound(g, "trap.wav");
    }
}

void box(Game& g) {
    show_picture(g, "box.bmp");
    set_message(g, "不思議な箱だ");
    g.t.pending_event = 3;
}

void mine_or_thorns(Game& g) {
    if (g.R(2) == 0) {
        show_picture(g, "jirai.bmp");
        set_message(g, "地雷だ!?\r動くと死ぬぞ!!");
        g.t.pending_event = 4;
    } else {
        show_picture(g, "trap5.bmp");
        set_message(g, "いばらに囲まれた!?\r気をつけろ!!");
        g.t.pending_event = 5;
    }
    play_sound(g, "trap.wav");
}

const char* warrior_grade(i32 grade) {
    if (grade <= 2) return "C級";
    if (grade <= 5) return "B級";
    if (grade <= 7) return "A級";
    return "S級";
}

void traveller_or_warrior(Game& g) {
    Transient& t = g.t;
    if (g.R(3) != 0) {
        play_sound(g, "ex.wav");
        show_picture(g, "shop.bmp");
        const i32 item = pick_offer_item(g);
        set_message(g, "旅人「" + g.tables.item_table[std::size_t(item)].name +
                           "、1000円で買わないかい？」");
        t.offer_item = item;
        t.pending_event = 7;
        g.w.yes_box.visible = true;
        g.w.yes_box.caption = "SELECT";
    } else {
        play_sound(g, "hakken.wav");
        show_picture(g, "sensi.bmp");
        const i32 item = pick_offer_item(g);
        t.offer_grade = g.R(10);
        set_message(g, std::string(warrior_grade(t.offer_grade)) +
                           "戦士「オレと勝負しねえか？勝てば" +
                           g.tables.item_table[std::size_t(item)].name + "をくれてやる。」");
        t.offer_item = item;
        t.pending_event = 8;
        g.w.yes_box.visible = true;
        g.w.yes_box.caption = "BATTLE";
    }
}

// After the quieter metres: the thief's finds, the angel's breath of life, hunger's voice.
void after_step(Game& g) {
    Tmy& m = g.my;
    if (m.job == 3) {
        const i32 v = g.R(8);
        if (v == 0) {
            blue_drug(g);
            return;
        }
        if (v == 1) {
            red_drug(g);
            return;
        }
    }
    if (m.job == 8) m.hp += 1;
    if (m.food < 10 && g.R(2) == 0) set_message(g, "「お腹が減った・・・」");
}

}  // namespace

void roll_event(Game& g) {
    refresh_status(g);
    g.repaint();
    offer_upgrade_here(g);

    const i32 r = g.R(58);
    if (r <= 8) {
        enemy_event(g);
    } else if (r <= 10) {
        pit(g);
    } else if (r <= 13) {
        blue_or_purple_drug(g);
    } else if (r <= 15) {
        white_red_or_yellow_drug(g);
    } else if (r == 16) {
        curse(g);
    } else if (r == 17) {
        item_and_music(g);
    } else if (r == 18) {
        gold(g);
    } else if (r == 19) {
        ufo(g);
    } else {
        if (r == 20) {
            trap_or_brain(g);
        } else if (r == 21) {
            box(g);
        } else if (r == 22) {
            mine_or_thorns(g);
        } else if (r == 23) {
            traveller_or_warrior(g);
        }
        after_step(g);  // the quiet metres 24..57 get only this
    }
}

void spawn_enemy(Game& g) {
    Transient& t = g.t;
    t.in_battle = true;
    play_sound(g, "enemy.wav");
    type_message(g, "敵があらわれた!!");
    // The farther down the road, the more kinds can come; the redraws reach any of the 100.
    t.enemy_kind = g.R(div(g.my.distance, 10));
    const bool any = any_enemy_name(g);
    while (any && enemy_name_of(g, t.enemy_kind).empty()) t.enemy_kind = g.R(100);
    show_picture(g, "e" + num(t.enemy_kind) + ".bmp");
    t.enemy_name = enemy_name_of(g, t.enemy_kind);
    t.enemy_lv = div(g.my.lv, 3) + t.enemy_kind + 1;
    t.enemy_hp = 3 * t.enemy_lv + 2 * t.enemy_kind + 2 * div(t.enemy_kind, 2) + 3;
    g.w.item_b.visible = true;
    hide_road_buttons(g);
}

}  // namespace sol
