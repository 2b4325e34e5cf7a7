/*
 * Puts an enemy on the field and switches the game into battle. The entry points choose an enemy,
 * write its kind, name, level and HP into g.t, raise in_battle, bring up the picture and hide the
 * road buttons; the blows and the victory then work from those fields. Levels are reckoned from
 * the hero's level at that moment, and HP from the enemy's level. boss_comes and apostle_comes
 * search a table first and return false, with nothing changed, when no row fits. The enemies of
 * boxes and offers go through start_battle.
 */
#include "combat/spawn.h"

#include <string>

#include "screen/display.h"

namespace sol {
namespace {

const std::string& enemy_name_of(const Game& g, i32 kind) {
    return entry(g.tables.enemy_names, kind);
}

// Guards the redraw in ordinary_enemy_steps_in: with a hundred empty names that loop would never
// end.
bool any_enemy_name(const Game& g) {
    for (i32 k = 0; k < 100; ++k)
        if (!enemy_name_of(g, k).empty()) return true;
    return false;
}

// ---- the fixed bosses -------------------------------------------------------------------

struct Boss {
    // distance and stage must both match the hero's; kind is what kind_bonus switches on when the
    // boss falls.
    i32 distance, stage, kind;
    const char* name;
    const char* message;
    const char* picture;
    const char* music;
    // Level is the hero's plus lv_add, and HP is hp_mul times that level plus hp_add. At 100 m a
    // level 10 hero meets level 14 with 5 * 14 + 4 = 74 HP.
    i32 lv_add, hp_mul, hp_add;
    bool music_first;  // the three later bosses start their music before the battle
};

// kept: the 400 m princess shows boss4.bmp and the 500 m knight boss3.bmp: the files are
// numbered in the order they were drawn, not by distance.
constexpr Boss kBosses[] = {
    {100, 0, 101, N_("火の鳥"), N_("火の鳥がアラワレタ!!"), "boss0.bmp", "mar00.mid", 4, 5, 4,
     false},
    {200, 1, 102, N_("ドラゴン"), N_("ドラゴンがアラワレタ!!"), "boss1.bmp", "mar00.mid", 5, 6, 5,
     false},
    {300, 2, 103, N_("ビッグ・オー"), N_("巨神ビッグ・オーがアラワレタ!!"), "boss2.bmp",
     "mar00.mid", 6, 7, 6, true},
    {400, 3, 107, N_("王女リリアス"), N_("王女リリアスがアラワレタ!!"), "boss4.bmp", "mar00.mid",
     10, 8, 6, true},
    {500, 4, 111, N_("リリウス"), N_("夜の騎士リリウスがアラワレタ!!"), "boss3.bmp", "ending.mid",
     20, 8, 6, true},
};

// ---- the apostles of the combo ----------------------------------------------------------

struct Apostle {
    // combo is the count of wins already made, so the row with 9 guards the tenth win, the first
    // that combo_prize rewards.
    i32 combo, kind;
    const char* name;
    const char* picture;
    i32 hp_add;
};

// The apostle of the 100th win wears combo60.bmp.
constexpr Apostle kApostles[] = {
    {9, 90, N_("何者かの影"), "combo10.bmp", 3},   {19, 91, N_("黒き者"), "combo20.bmp", 4},
    {29, 92, N_("黒き戦士"), "combo30.bmp", 5},    {39, 93, N_("黒き騎士"), "combo40.bmp", 6},
    {49, 94, N_("黒き闘士"), "combo50.bmp", 7},    {99, 95, N_("黒き獣"), "combo60.bmp", 8},
    {199, 96, N_("黒き悪魔"), "combo200.bmp", 9},  {499, 97, N_("黒き王"), "combo500.bmp", 10},
    {998, 98, N_("戦いの跡"), "combo998.bmp", 11},
};

}  // namespace

// The callers fill Encounter by position, and sound, picture and name share one type, so a swapped
// pair would still compile.
void start_battle(Game& g, const Encounter& e) {
    Window& w = g.w;
    g.t.in_battle = true;
    play_sound(g, e.sound);
    type_message(g, g.tr(e.message));
    g.t.enemy_kind = e.kind;
    load_bak(g, e.picture);
    draw_bak(g);
    g.t.enemy_name.assign(e.name);
    g.t.enemy_lv = e.lv;
    g.t.enemy_hp = e.hp;
    w.item_b.visible = true;
    hide_road_buttons(g);
}

namespace {

// The ordinary enemy of the distance takes the field: the farther down the road, the more
// kinds can come, and the redraws reach any of the hundred.
void ordinary_enemy_steps_in(Game& g) {
    Transient& t = g.t;
    // At 250 m the draw is R(25), kinds 0 to 24; an empty name sends it to the redraw below.
    t.enemy_kind = g.R(div(g.my.distance, 10));
    const bool any = any_enemy_name(g);
    while (any && enemy_name_of(g, t.enemy_kind).empty()) t.enemy_kind = g.R(100);
    show_picture(g, "e" + num(t.enemy_kind) + ".bmp");
    t.enemy_name = enemy_name_of(g, t.enemy_kind);
    // Kind 5 against a level 9 hero: level 3 + 5 + 1 = 9, HP 27 + 10 + 4 + 3 = 44. The halving
    // rounds down, so an odd kind gets the same third term as the even one below it.
    t.enemy_lv = div(g.my.lv, 3) + t.enemy_kind + 1;
    t.enemy_hp = 3 * t.enemy_lv + 2 * t.enemy_kind + 2 * div(t.enemy_kind, 2) + 3;
    g.w.item_b.visible = true;
    hide_road_buttons(g);
}

}  // namespace

void spawn_enemy(Game& g) {
    g.t.in_battle = true;
    play_sound(g, "enemy.wav");
    type_message(g, g.tr("敵があらわれた!!"));
    ordinary_enemy_steps_in(g);
}

void night_attacker_comes(Game& g) {
    type_message(g, g.tr("zzZZZZ.."));
    push_message(g, g.tr("....なんと寝込みを敵に襲われた!!"));
    g.t.in_battle = true;
    play_sound(g, "enemy.wav");
    ordinary_enemy_steps_in(g);
}

// Winning raises boss_stage in kind_bonus, so a beaten boss no longer matches, and a later boss
// stays away until the earlier ones have fallen: at stage 0 nothing waits at 200 m.
bool boss_comes(Game& g) {
    const Boss* here = nullptr;
    for (const Boss& b : kBosses)
        if (b.distance == g.my.distance && b.stage == g.my.boss_stage) {
            here = &b;
            break;
        }
    if (!here) return false;
    const Boss& b = *here;
    if (b.music_first) {
        play_music(g, b.music);
        g.t.in_battle = true;
        play_sound(g, "dragon.wav");
    } else {
        g.t.in_battle = true;
        play_sound(g, "dragon.wav");
        play_music(g, b.music);
    }
    type_message(g, g.tr(b.message));
    g.t.enemy_kind = b.kind;
    load_bak(g, b.picture);
    g.t.enemy_name = b.name;
    // The level must be set before the HP, which is computed from it.
    g.t.enemy_lv = g.my.lv + b.lv_add;
    g.t.enemy_hp = b.hp_mul * g.t.enemy_lv + b.hp_add;
    draw_bak(g);
    hide_road_buttons(g);  // no item button against a boss
    return true;
}

bool apostle_comes(Game& g) {
    for (const Apostle& a : kApostles) {
        // The combo must match exactly; a count between two rows brings no apostle.
        if (g.my.combo != a.combo) continue;
        Transient& t = g.t;
        t.in_battle = true;
        play_sound(g, "gii.wav");
        t.enemy_kind = a.kind;
        load_bak(g, a.picture);
        t.enemy_name = a.name;
        t.enemy_lv = g.my.lv + 1;
        t.enemy_hp = 4 * t.enemy_lv + a.hp_add;
        // Typed after the kind and name are stored, since the message asks shown_enemy_name for
        // the enemy now in g.t.
        type_message(g, g.say("Comboを打ち止めし使徒・{enemy}があらわれた!!",
                              {{"enemy", shown_enemy_name(g)}}));
        draw_bak(g);
        hide_road_buttons(g);
        return true;
    }
    return false;
}

void ufo_comes(Game& g) {
    Transient& t = g.t;
    t.in_battle = true;
    play_sound(g, "boss.wav");
    if (g.R(10) == 0) {
        type_message(g, g.tr("Mr.ULTIMATEがアラワレタ!!"));
        // Kinds 99 and 100 are what victory looks for: 99 leaves a rebirth stone, 100 a random
        // find, and both a point.
        t.enemy_kind = 100;
        load_bak(g, "ufo2.bmp");
        t.enemy_name = N_("Mr.ULTIMATE");
        t.enemy_lv = g.my.lv + 3;
    } else {
        type_message(g, g.tr("Ｍｒ．ｕｆｏがアラワレタ!!"));
        t.enemy_kind = 99;
        load_bak(g, "ufo.bmp");
        t.enemy_name = N_("Ｍｒ．ｕｆｏ");
        t.enemy_lv = g.my.lv + 1;
    }
    t.enemy_hp = 4 * t.enemy_lv + 3;
    draw_bak(g);
    hide_road_buttons(g);  // no item button against a UFO
}

// Kinds 104 and 105 decide the reward, attack for the first and defence for the second. A level 10
// hero faces level 16 with 6 * 16 + 7 = 103 HP.
void phantom_apostle_comes(Game& g, int which) {
    const i32 lv = g.my.lv + 6;
    if (which == 0) {
        start_battle(g, {104, "dragon.wav", N_("ファントムからの使徒が現れた!!"), "box_e.bmp",
                         N_("Ｍｒ．Ｊ"), lv, 6 * lv + 7});
    } else {
        start_battle(g, {105, "dragon.wav", N_("ファントムからの使徒が現れた!!"), "box_e2.bmp",
                         N_("Ｍｒ．Ｓ"), lv, 6 * lv + 7});
    }
}

// Victory over kind 106 hands over g.t.offer_item, so the offer's item has to stay set until the
// battle is won.
void traveller_comes(Game& g) {
    const i32 lv = g.my.lv + 10;
    start_battle(g, {106, "dragon.wav", N_("旅人が襲いかかってきた!!"), "shop.bmp", N_("旅人"), lv,
                     6 * lv + 7});
}

void devil_comes(Game& g) {
    const i32 lv = g.my.lv + 20;
    start_battle(g, {108, "dragon.wav", N_("悪魔が襲いかかってきた!!"), "akuma.bmp", N_("悪魔"), lv,
                     7 * lv + 7});
}

void warrior_comes(Game& g) {
    // offer_grade is read here once; like the traveller, the warrior gives up offer_item when
    // beaten.
    const i32 lv = g.my.lv + g.t.offer_grade;
    start_battle(g, {109, "key.wav", N_("戦士が襲いかかってきた!!"), "sensi.bmp", N_("戦士"), lv,
                     6 * lv + 7});
}

}  // namespace sol
