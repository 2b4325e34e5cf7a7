// The sword button: the swing, the events that wait for the sword, and the hero's blow.
#include "combat/combat.h"
#include "combat/spawn.h"
#include "combat/terms.h"
#include "core/captions.h"
#include "inventory/finds.h"
#include "screen/display.h"

namespace sol {
namespace {

const std::string& sword_name(const Game& g, i32 rank) {
    return entry(g.tables.sword_names, rank);
}

// The swing is drawn on every press: yellow strokes, or nine hearts once the sword is
// perfected. Out of battle the picture area is painted black around it.
void swing(Game& g) {
    Screen& s = g.screen;
    play_sound(g, "sword.wav");
    s.set_brush(Img::cg, kBlack);
    s.set_pen(Img::cg, kYellow, 3);
    if (!g.t.in_battle) s.rectangle(Img::cg, {-3, -3, 123, 123});
    if (g.my.sword_skill == 199) {
        for (int k = 0; k < 9; ++k) {
            const i32 x = g.R(110);
            const i32 y = g.R(110);
            s.stretch_copy(Img::cg, {x, y, x + 10, y + 10}, Img::h_cg, {0, 0, 9, 8});
            g.repaint();
            g.pause(10);
        }
    } else {
        s.move_to(Img::cg, 10, 10);
        const int corners[] = {10, 50, 90, 120};
        const int waits[] = {20, 20, 20, 10};
        for (int k = 0; k < 4; ++k) {
            const i32 x = corners[k] + g.R(20);
            const i32 y = corners[k] + g.R(20);
            s.line_to(Img::cg, x, y);
            g.repaint();
            g.pause(waits[k]);
        }
    }
    if (!g.t.in_battle) s.rectangle(Img::cg, {-3, -3, 123, 123});
}

void open_box(Game& g) {
    Tmy& m = g.my;
    const i32 r = g.R(12);
    if (r <= 1) {
        type_message(g, g.tr("箱にはなにも入っていなかった。"));
    } else if (r <= 3) {
        spawn_enemy(g);  // the same enemy the road brings
    } else if (r == 4) {
        gain_item(g);
    } else if (r == 5) {
        type_message(g, g.tr("なにやら心地よい風が舞い出た"));
        flash_message_blue(g);
        push_message(g, g.tr("Hpが全回復した"));
        m.hp = m.max_hp;
        m.seal = 0;  // the pleasant wind lifts a seal on magic or extra
    } else if (r <= 7) {
        const i32 n = g.R(150);
        type_message(g, g.say("お金が{n}円入っていた", {{"n", num(n)}}));
        m.gold += n;
    } else if (r == 8) {
        type_message(g, g.tr("赤い風が舞い出た"));
        push_message(g, g.tr("Mpが0になってしまった"));
        m.mp = 0;
    } else if (r == 9) {
        type_message(g, g.tr("黒い風が舞い出た"));
        push_message(g, g.tr("経験値が10減ってしまった"));
        m.exp -= 10;
        if (m.exp < 0) m.exp = 0;
    } else if (r == 10) {
        type_message(g, g.tr("夜風が舞い出た"));
        push_message(g, g.tr("貴方は夜の意味を少し理解した"));
    } else {
        const i32 b = g.R(10);
        if (b <= 1) {
            phantom_apostle_comes(g, b);
        } else {
            type_message(g, g.tr("なにやらさわやかな風が舞い出た"));
            push_message(g, g.tr("Mpが全回復した"));
            m.mp = m.max_mp;
        }
    }
    g.t.pending_event = Pending::none;
}

// Resolves the event that waits for the sword; false when none of them applies.
bool resolve_pending(Game& g) {
    Tmy& m = g.my;
    i32& pending = g.t.pending_event;
    switch (pending) {
        case Pending::box:
            open_box(g);
            return true;
        case Pending::trap:
        case Pending::strange_trap:
            set_message(g, g.tr("トラップを解除した!!"));
            pending = Pending::none;
            return true;
        case Pending::mine: {
            type_message(g, g.tr("地雷に発火した!!"));
            flash_message_red(g);
            clear_picture(g);
            const i32 n = div(m.max_hp, 2);
            push_message(g, g.say("{n}ダメージくらった", {{"n", num(n)}}));
            m.hp -= n;
            check_battle_end(g);
            pending = Pending::none;
            return true;
        }
        case Pending::thorns:
            draw_bak(g);  // the thorns come back after the black swing
            pending = Pending::thorns_struck;
            return true;
        case Pending::thorns_struck:
            set_message(g, g.tr("いばらを取り払った!!"));
            pending = Pending::none;
            return true;
        case Pending::traveller:
            traveller_comes(g);
            g.w.yes_box.visible = false;
            pending = Pending::none;
            return true;
        default:
            return false;
    }
}

// A devil's offer on screen turns into the devil's attack.
bool devil_attacks(Game& g) {
    const Control& box = g.w.yes_box;
    if (!box.visible || !is_devil_offer(box.caption)) return false;
    devil_comes(g);
    g.w.yes_box.visible = false;
    return true;
}

void hit(Game& g) {
    flash_enemy(g);
    i32 d = brain_factor(g, hit_base(g));
    d = job_hit_terms(g, d);
    type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
    g.t.enemy_hp -= d;
}

void critical(Game& g) {
    flash_enemy(g);
    const i32 d = brain_factor(g, critical_base(g));
    type_message(g, g.tr("クリティカル!!"));
    type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
    g.t.enemy_hp -= d;
}

// What the hero's job adds after every swing, hit or miss, in this order.
void job_follow_ups(Game& g) {
    Tmy& m = g.my;
    const i32 job = m.job;
    if (job == Job::fist_master) {  // 拳を極めし者: a second blow
        flash_enemy(g);
        const i32 d = brain_factor(g, second_blow_base(g));
        type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
        g.t.enemy_hp -= d;
    }
    if (job == Job::dark_knight) {  // 暗黒剣士 pays for his power
        flash_message_red(g);
        const i32 n = dark_curse_damage(m.max_hp);
        push_message(g, g.say("呪い＞{n}ダメージ受けた", {{"n", num(n)}}));
        m.hp -= n;
        refresh_status(g);
    }
    if (job == Job::oni) {  // 鬼: a third of the HP, so never the last point
        flash_message(g, kRed, 6);
        push_message(g, g.tr("鬼呪＞HP-33%"));
        m.hp -= oni_curse_damage(m.hp);
        refresh_status(g);
    }
    if (job == Job::reaper && g.R(6) == 0) {  // 死神
        g.t.enemy_hp = 0;
        push_message(g, g.tr("死神の鎌＞敵の心臓を停止させた。"));
        refresh_status(g);
    }
    if (job == Job::squire && g.R(3) == 0) {  // 従者 drinks experience
        const i32 n = g.R(10);
        m.exp += n;
        push_message(g, g.say("経験地吸収＞{n}exp.", {{"n", num(n)}}));
    }
}

// The sword grows with use: one step in eight blows, and always off a rank's first step, so
// each new rank is announced once.
void sword_growth(Game& g) {
    Tmy& m = g.my;
    const bool grows = g.R(8) == 0;
    if (grows || m.sword_skill % 10 == 0) m.sword_skill += 1;
    if (m.sword_skill > 199) m.sword_skill = 199;
    if (m.sword_skill % 10 == 0 && m.sword_skill != 0) {
        const i32 rank = div(m.sword_skill, 10);
        type_message(g, g.say("{sword}がLvup!", {{"sword", sword_name(g, rank - 1)}}));
        push_message(g, g.say("{sword}に進化した!!", {{"sword", sword_name(g, rank)}}));
        refresh_status(g);
    }
}

void blow(Game& g) {
    draw_bak(g);  // wipes the swing's strokes off the enemy
    const i32 r = g.R(16);
    if (r <= 12) {
        hit(g);
    } else if (r == 13) {
        type_message(g, g.tr("Miss!"));
    } else {
        critical(g);
    }
    job_follow_ups(g);
    refresh_status(g);
    check_battle_end(g);
    sword_growth(g);  // also after the blow that won
    if (g.t.in_battle) {
        enemy_turn(g);
        check_battle_end(g);
    }
}

}  // namespace

void ken_bClick(Game& g) {
    swing(g);
    if (resolve_pending(g)) return;
    if (devil_attacks(g)) return;
    // the warrior stands and waits for an answer
    if (g.t.pending_event == Pending::warrior) draw_bak(g);
    if (!g.t.in_battle) {
        set_message(g, g.tr("剣をふってみた"));
        return;
    }
    blow(g);
}

}  // namespace sol
