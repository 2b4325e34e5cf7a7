// The advance button: a step forward, and what waits on the metre.
#include <array>
#include <string>

#include "combat/combat.h"
#include "combat/spawn.h"
#include "core/plots.h"
#include "explore/explore.h"
#include "inventory/item_list.h"
#include "screen/display.h"

namespace sol {
namespace {

// ---- the story points -------------------------------------------------------------------

// Scene n + 1 waits at kStoryDistances[n] for a hero who has seen n scenes.
constexpr std::array kStoryDistances = {10,  30,  50,  70,  90,  110, 130, 150, 180, 210, 230,
                                        250, 270, 290, 310, 330, 350, 370, 390, 410, 430};
static_assert(kStoryDistances.size() == kScenes, "every scene has its story point");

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
        case Pending::trap: {  // it takes all but the last HP, and nothing from a hero at 2 or less
            i32 n = m.hp - 1;
            if (n <= 1) n = 0;
            type_message(g, g.say("{n}ダメージくらった", {{"n", num(n)}}));
            m.hp -= n;
            break;
        }
        case Pending::strange_trap:  // a strange trap gnaws at the maximum, down to 3
            type_message(g, g.say("最大Hpが{n}減ってしまった", {{"n", num(1)}}));
            m.max_hp -= 1;
            if (m.max_hp < 3) m.max_hp = 3;
            break;
        case Pending::mine: {  // a mine goes off under the hero's feet
            const i32 n = div(m.max_hp, 2);
            type_message(g, g.say("{n}ダメージくらった", {{"n", num(n)}}));
            m.hp -= n;
            check_battle_end(g);
            break;
        }
        case Pending::thorns:
        case Pending::thorns_struck:  // thorns still hold him
            thorns_hurt(g);
            return;
        // an offer left standing; the yes/no box normally keeps the hero from this
        case Pending::traveller:
        case Pending::warrior:
            break;
        default:
            return;
    }
    clear_picture(g);  // what waited is left behind
    g.t.pending_event = Pending::none;
}

}  // namespace

void footsteps(Game& g, const Footsteps& f) {
    Screen& s = g.screen;
    s.set_brush(Img::cg, kBlack);
    s.set_pen(Img::cg, kBlack, 1);
    s.rectangle(Img::cg, {0, 0, 120, 120});
    for (int k = 0; k < f.upper_left; ++k) {
        const i32 x = g.R(60);
        const i32 y = g.R(60);
        s.text_out(Img::cg, x, y, g.tr(f.sound), kWhite, 12, false);
        g.repaint();
        g.pause(f.upper_left_ms);
    }
    const i32 a = g.R(25);
    const i32 b = g.R(25);
    s.text_out(Img::cg, 60 + a, 60 + b, g.tr(f.sound), kWhite, 12, false);
    g.repaint();
    g.pause(f.lower_right_ms);
}

void thorns_hurt(Game& g) {
    Tmy& m = g.my;
    const i32 n = div(m.max_hp, 4);
    type_message(g, g.say("{n}ダメージくらった", {{"n", num(n)}}));
    draw_bak(g);
    m.hp -= n;
    check_battle_end(g);
}

void go_bClick(Game& g) {
    Tmy& m = g.my;
    Transient& t = g.t;
    close_item_box(g);
    refresh_status(g);
    g.repaint();
    play_sound(g, "key.wav");

    // a box is simply left behind
    if (t.pending_event == Pending::box) t.pending_event = Pending::none;
    if (t.pending_event >= Pending::trap) {
        walk_away(g, t.pending_event);
        return;
    }

    m.distance += 1;
    if (m.distance > kRoad) {  // the end of the road
        m.distance = kRoad;
        return;
    }
    g.w.back_b.visible = true;
    footsteps(g, kWalking);

    // the prospector lives off the land, but still starves
    if (m.job != Job::prospector) m.food -= 1;
    if (m.food <= 0) {
        m.hp = 0;
        type_message(g, g.tr("「ううう・・・お腹が減って、もうダメだ・・・」"));
        check_battle_end(g);
        return;
    }

    set_message(g, "");
    offer_upgrade_here(g);

    if (boss_comes(g)) return;
    if (m.distance == 201 && m.job_lv[Job::squire] <= 1) {
        // the 201 m door opens only for a hero who has served as 従者
        type_message(g, g.tr("扉があって先へ進めない。"));
        push_message(g, g.tr("何かの力によって50m吹き飛ばされた!!"));
        m.distance -= 50;
        offer_upgrade_here(g);
    } else if (m.distance == 301 && m.lv < 100) {
        type_message(g, g.tr("巨神ﾋﾞｯｸﾞ･ｵｰ「おまえは弱すぎる････」"));
        push_message(g, g.tr("何かの力によって50m吹き飛ばされた!!"));
        m.distance -= 50;
    } else if (m.distance == 401 && m.job_lv[Job::lady] <= 1) {
        m.distance = 400;  // held without a word until the hero has served as ＜レイディ＞
    } else if (story_due(g)) {
        m.story_stage += 1;
        play_story(g, m.story_stage);
    } else {
        roll_event(g);
    }
}

}  // namespace sol
