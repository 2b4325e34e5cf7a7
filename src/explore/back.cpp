// The back button: a step towards the start of the road, and the free inn at its start.
#include "combat/combat.h"
#include "core/plots.h"
#include "explore/explore.h"
#include "inventory/item_list.h"
#include "screen/display.h"

namespace sol {
namespace {

// The inn at the start of the road: a night for nothing, and no one comes in the dark.
void free_inn(Game& g) {
    Tmy& m = g.my;
    m.distance = 1;
    g.w.back_b.visible = false;
    type_message(g, g.tr("宿屋に到着した。"));
    type_message(g, g.tr("zzZZZ...."));
    flash_message_blue(g);
    m.seal = 0;
    m.hp = m.max_hp;
    m.mp = m.max_mp;
    refresh_status(g);
    type_message(g, g.tr("回復した!"));
    play_sound(g, "sleep.wav");
}

}  // namespace

void back_bClick(Game& g) {
    Tmy& m = g.my;
    close_item_box(g);
    play_sound(g, "but.wav");

    const i32 e = g.t.pending_event;
    if (e == Pending::thorns || e == Pending::thorns_struck) {  // thorns hold the hero here too
        flash_message_red(g);
        thorns_hurt(g);
        return;
    }
    g.t.pending_event = Pending::none;  // a trap, a box or a mine is left behind for free

    footsteps(g, kWalkingBack);
    m.distance -= 1;
    if (m.job == Job::samurai) m.distance -= 1;  // 侍 walks back two metres at a time
    if (m.distance >= 1) offer_upgrade_here(g);
    if (m.distance < 1) {
        free_inn(g);
        return;
    }
    // Four metres in five bring an event; the first metre, beside the inn, is always calm.
    const i32 r = g.R(5);
    if (r != 0 && m.distance != 1) roll_event(g);
}

}  // namespace sol
