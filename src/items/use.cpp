#include "items/use.h"

#include <string>

#include "combat/combat.h"
#include "combat/terms.h"
#include "core/plots.h"
#include "inventory/finds.h"
#include "inventory/item_list.h"
#include "screen/display.h"

namespace sol {
namespace {

constexpr Color kMpFlash = 0xEE81FE;

// Food and medicine: the value and a little more; a spoilt one (a value below 0) gives as
// much back, and upsets the stomach.
i32 recovery(Game& g, i32 v) {
    return v >= 0 ? g.R(3) + v : g.R(3) - v;
}

void upset_stomach(Game& g) {
    push_message(g, g.tr("お腹を壊して、最大HPが1減った"));
    g.my.max_hp -= 1;
    if (g.my.max_hp < 5) g.my.max_hp = 5;
}

// Food eaten or medicine taken: its sound, the recovery (`done`, with the amount as {n}),
// and a spoilt one's upset.
void recover(Game& g, const char* sound, const char* done, i32& field, i32 v) {
    play_sound(g, sound);
    const i32 gain = recovery(g, v);
    flash_message_blue(g);
    type_message(g, g.say(done, {{"n", num(gain)}}));
    field += gain;
    if (v < 0) upset_stomach(g);
}

void eat(Game& g, i32 v) {
    recover(g, "taberu.wav", N_("食料 > {n}回復した"), g.my.food, v);
}

void heal(Game& g, i32 v) {
    recover(g, "drug.wav", N_("Hp > {n}回復した"), g.my.hp, v);
}

void restore_mp(Game& g, i32 v) {
    play_sound(g, "drug.wav");
    flash_message(g, kMpFlash);
    const i32 gain = g.R(3) + v;
    type_message(g, g.say("Mp > {n}回復した", {{"n", num(gain)}}));
    g.my.mp += gain;
}

void cure(Game& g) {
    play_sound(g, "drug.wav");
    flash_message_blue(g);
    g.w.magic_b.enabled = g.w.hatena_b.enabled = true;
    g.my.seal = 0;
    type_message(g, g.tr("ステータス異常を解除した"));
}

void sow(Game& g) {
    play_sound(g, "key.wav");
    i32* p = plot_under(g.my);
    if (p && *p == 50) {
        *p = 51;
        type_message(g, g.tr("畑に芽が出た"));
    } else {
        type_message(g, g.tr("種はここでは枯れてしまった・・・"));
    }
}

// Watering sprouts brings in the harvest: an item that raises one of the hero's values.
void water(Game& g) {
    play_sound(g, "key.wav");
    i32* p = plot_under(g.my);
    if (!p || *p != 51) {
        type_message(g, g.tr("水を巻いたが意味がなかった・・・"));
        return;
    }
    *p = 50;
    const i32 h = draw_item_of_kind(g, kHarvestKinds);
    type_message(g, g.say("なんと【{item}】を収穫した",
                          {{"item", g.shown().item_table[std::size_t(h)].name}}));
    add_item(g.my, h);
}

void study(Game& g, i32 v) {
    play_sound(g, "drug.wav");
    g.my.exp += v;
    type_message(g, g.say("経験値が{n}上がった", {{"n", num(v)}}));
}

// The way back cannot be taken while a battle or an event on the road holds the hero.
bool go_back(Game& g, i32 v) {
    if (g.t.in_battle || g.t.pending_event != Pending::none) {
        set_message(g, g.tr("今は使用不可能"));
        play_sound(g, "miss.wav");
        return false;
    }
    play_sound(g, "lv.wav");
    send_back(g.my, v);
    type_message(g, g.say("{n}m戻ってしまった", {{"n", num(v)}}));
    return true;
}

// Kinds 10..17: one of the hero's values grows by the item's value ({n} in the message).
struct Boost {
    i32 Tmy::*field;
    const char* message;
};
const Boost kBoosts[] = {
    {&Tmy::max_hp, N_("最大Hpが{n}上がった")}, {&Tmy::max_mp, N_("最大Mpが{n}上がった")},
    {&Tmy::str, N_("攻撃力が{n}上がった")},    {&Tmy::vit, N_("防御力が{n}上がった")},
    {&Tmy::gold, N_("お金が{n}増えた")},       {&Tmy::stones, N_("転生石が{n}個増えた")},
    {&Tmy::point, N_("Pointが{n}点増えた")},   {&Tmy::food_max, N_("食料の最大値が{n}増えた")},
};

void boost(Game& g, const Boost& b, i32 v) {
    play_sound(g, "key.wav");
    g.my.*b.field += v;
    type_message(g, g.say(b.message, {{"n", num(v)}}));
}

// The attack items' strokes across the enemy, in the item's colour, then the enemy again,
// flashing.
void strike_animation(Game& g, const char* sound, Color pen) {
    Screen& s = g.screen;
    play_sound(g, sound);
    s.set_brush(Img::cg, kBlack);
    s.set_pen(Img::cg, pen, 3);
    s.move_to(Img::cg, 10, 10);
    const int corners[] = {10, 50, 90, 120};
    const int waits[] = {20, 20, 20, 10};
    for (int k = 0; k < 4; ++k) {
        const i32 y = g.R(20);
        const i32 x = g.R(20);
        s.line_to(Img::cg, corners[k] + x, corners[k] + y);
        g.repaint();
        g.pause(waits[k]);
    }
    draw_bak(g);
    flash_enemy(g);
}

i32 sword_rank(const Game& g) {
    return div(g.my.sword_skill, 10);
}

void strike(Game& g) {
    strike_animation(g, "sword3.wav", 0x8000FF);
    const Tmy& m = g.my;
    const i32 d = brain_factor(g, g.R(3) + 2 * m.lv + m.str + sword_rank(g) + 2);
    type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
    g.t.enemy_hp -= d;
}

void drain(Game& g) {
    strike_animation(g, "sword4.wav", 0xFF0080);
    const Tmy& m = g.my;
    const i32 d = brain_factor(g, g.R(3) + m.lv + m.str + sword_rank(g) + 2);
    type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
    push_message(g, g.say("{n}吸い取った!", {{"n", num(d)}}));
    g.t.enemy_hp -= d;
    g.my.hp += d;
}

// The cursed strike hits hard, and half of it comes back on the hero.
void cursed_strike(Game& g) {
    strike_animation(g, "sword5.wav", kBlue);
    const Tmy& m = g.my;
    const i32 d = brain_factor(g, g.R(3) + 3 * m.lv + m.str + sword_rank(g) + 4);
    type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
    flash_message_red(g);
    const i32 s = div(d, 2);
    push_message(g, g.say("呪いによって{n}ダメージを受けた", {{"n", num(s)}}));
    g.t.enemy_hp -= d;
    g.my.hp -= s;
}

void fixed_strike(Game& g, i32 v) {
    strike_animation(g, "sword5.wav", kWhite);
    const i32 d = brain_factor(g, v);
    type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
    flash_message_red(g);
    g.t.enemy_hp -= d;
}

// What one unit of an item does, by its kind; false when it cannot be used now.
bool take_effect(Game& g, const TItem& it) {
    const i32 v = it.value;
    switch (it.kind) {
        case ItemKind::food:
            eat(g, v);
            break;
        case ItemKind::hp_medicine:
            heal(g, v);
            break;
        case ItemKind::mp_medicine:
            restore_mp(g, v);
            break;
        case ItemKind::cure:
            cure(g);
            break;
        case ItemKind::seed:
            sow(g);
            break;
        case ItemKind::water:
            water(g);
            break;
        case ItemKind::experience:
            study(g, v);
            break;
        case ItemKind::way_back:
            return go_back(g, v);
        case ItemKind::max_hp:
        case ItemKind::max_mp:
        case ItemKind::attack:
        case ItemKind::defence:
        case ItemKind::money:
        case ItemKind::stones:
        case ItemKind::points:
        case ItemKind::food_store:
            boost(g, kBoosts[it.kind - ItemKind::max_hp], v);
            break;
        case ItemKind::strike:
            strike(g);
            break;
        case ItemKind::drain:
            drain(g);
            break;
        case ItemKind::cursed_strike:
            cursed_strike(g);
            break;
        case ItemKind::fixed_strike:
            fixed_strike(g, v);
            break;
        default:
            // rare items are for keeping. kept: the word reaches the first mad kind, 400, and
            // no further: the other mad items, like every unknown kind, pass in silence
            if (it.kind >= kRareKinds.first && it.kind <= kMadKinds.first) {
                play_sound(g, "miss.wav");
                set_message(g, g.tr("なにも起こらない。"));
            }
            break;  // kept: any other kind does nothing, yet is used up and costs the turn
    }
    return true;
}

}  // namespace

void Button30Click(Game& g) {
    const TItem* it = selected_record(g);
    if (!it) return;
    i32& count = g.my.item_count[std::size_t(g.t.selected_item)];
    if (count <= 0) return;
    if (is_battle_item(it->kind) && !g.t.in_battle) {
        set_message(g, g.tr("戦闘中のみ使用可能。"));
        return;
    }
    if (g.w.yes_box.visible) {  // an offer waits for its answer
        set_message(g, g.tr("今は使用不可能"));
        play_sound(g, "miss.wav");
        return;
    }
    if (!take_effect(g, *it)) return;
    if (is_ordinary(it->kind)) count -= 1;
    show_item_info(g);  // the picked row again, with its new count
    if (selected_record(g)) {
        i32& left = g.my.item_count[std::size_t(g.t.selected_item)];
        if (left <= 0) {
            left = 0;
            build_item_list(g);
        }
    }
    refresh_status(g);
    g.repaint();
    if (g.t.in_battle) {
        enemy_turn(g);
        check_battle_end(g);
    }
}

}  // namespace sol
