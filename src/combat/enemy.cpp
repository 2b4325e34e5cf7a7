// The enemy's answer to each of the hero's actions, and the hero's death.
#include "combat/combat.h"
#include "combat/death.h"
#include "combat/terms.h"
#include "core/plots.h"
#include "inventory/item_list.h"
#include "screen/display.h"
#include "session/save.h"

namespace sol {
namespace {

void plain_attack(Game& g) {
    Tmy& m = g.my;
    i32 d = plain_attack_base(g);
    if (m.job == Job::kogal) d = kogal_term(d, m.food);
    if (d < 1) d = 0;  // a blow never heals
    const i32 r = g.R(31);
    if (r == 0) {
        type_message(g, g.tr("クリティカル!!"));
        d = 2 * d + 1;
    } else if (r <= 4) {
        type_message(g, g.tr("Miss!"));
        return;
    }
    flash_message_red(g);
    type_message(g, g.say("{n}ダメージくらった", {{"n", num(d)}}));
    m.hp -= d;
    if (m.job == Job::solberion && g.R(4) == 0) {  // ソルベリオン turns the blow back
        m.hp += d;
        g.t.enemy_hp -= d;
        push_message(g, g.tr("攻撃を反射した!!"));
        flash_enemy(g);
        push_message(g, g.say("敵に{n}ダメージ与えた", {{"n", num(d)}}));
    }
    refresh_status(g);
}

// The skill of a low kind of enemy, in place of its attack; false when it has none now.
bool enemy_skill(Game& g) {
    Tmy& m = g.my;
    Window& w = g.w;
    switch (g.t.enemy_kind) {
        case 5:
        case 10:
        case 15:
        case 20:
            if (!w.magic_b.visible) return false;
            type_message(g, g.tr("魔法を封印させられた!"));
            w.magic_b.enabled = false;
            m.seal = 1;
            refresh_status(g);
            return true;
        case 4:
        case 9:
        case 14:
        case 19:
            if (!w.hatena_b.visible) return false;
            type_message(g, g.tr("エクストラを封印させられた!"));
            w.hatena_b.enabled = false;
            m.seal = 2;
            refresh_status(g);
            return true;
        case 8:
        case 16:
            type_message(g, g.tr("＞死神の鎌"));
            flash_message_dark(g);
            if (g.R(2) == 0) {
                push_message(g, g.tr("Miss!!"));
            } else {
                push_message(g, g.tr("息のねをとめられる!!"));
                m.hp = 1;
            }
            refresh_status(g);
            return true;
        case 11:
        case 21: {
            type_message(g, g.tr("＞吸血"));
            flash_message_dark(g);
            const i32 n = g.R(div(m.hp, 2)) + 1;
            push_message(g, g.say("{n}ダメージ吸い取られた!!", {{"n", num(n)}}));
            m.hp -= n;
            push_message(g, g.say("敵は{n}回復した", {{"n", num(n)}}));
            g.t.enemy_hp += n;  // nothing caps it at the enemy's full HP
            refresh_status(g);
            return true;
        }
        default:
            return false;
    }
}

void die(Game& g) {
    Tmy& m = g.my;
    Window& w = g.w;
    load_bak(g, "die.bmp");
    g.note("show", "die.bmp");
    for (int i = 0; i <= 60; ++i) {  // the picture grows out of the middle
        g.screen.stretch_copy(Img::cg, {60 - i, 60 - i, 60 + i, 60 + i}, Img::bak, {0, 0, 10, 10});
        g.repaint();
    }
    save_game(g);  // the save keeps the moment of death, before the penalties
    type_message(g, g.tr("死んでしまったぞ・・・!"));
    clear_picture(g);
    play_music(g, "not");
    type_message(g, g.tr("お金を半分うしなった..."));
    m.combo = 0;
    m.gold -= div(m.gold, 2);
    i32* plot = plot_under(m);
    if (plot && *plot >= 1 && m.food > 0) {
        *plot = 0;
        push_message(g, g.tr("ここの土地が無法地帯へと戻ってしまった。"));
        m.point -= 20;
    }
    push_message(g, g.tr("10m戻されてしまった。"));
    // What waited on the metre of the death stays there: thorns that killed the hero no
    // longer hold him, nor hurt him, 10 m away.
    g.t.pending_event = Pending::none;
    send_back(m, 10);
    show_road_buttons(g);
    g.t.in_battle = false;
    m.hp = 1;
    m.point -= 5;
    g.t.brain = 0;
    if (m.food <= 0) m.food = 100;
    w.magic_b.enabled = w.hatena_b.enabled = true;
    m.seal = 0;
}

}  // namespace

void enemy_turn(Game& g) {
    if (g.t.enemy_hp < 1) return;
    type_message(g, g.say("{enemy}の攻撃", {{"enemy", shown_enemy_name(g)}}));
    const bool skill = g.R(5) == 0 && g.t.enemy_kind <= 21;
    if (skill && enemy_skill(g)) return;
    plain_attack(g);
}

void hero_falls(Game& g) {
    Tmy& m = g.my;
    play_sound(g, "die.wav");
    close_item_box(g);
    refresh_status(g);
    if (m.job == Job::necromancer && g.R(2) == 0) {  // ﾈｸﾛﾏﾝｻｰ rises again, and the fight goes on
        type_message(g, g.tr("死んでしまったぞ・・・!"));
        flash_message_dark(g);
        type_message(g, g.say("{message}\r・・・・ネクロマンスの力で復活した！！",
                              {{"message", g.w.moji_l.caption}}));
        m.hp = div(m.max_hp, 5);
        return;
    }
    die(g);
}

}  // namespace sol
