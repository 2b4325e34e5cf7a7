// Experience into levels, and the hero's two skills once the maximum MP allows them.
#include "combat/combat.h"
#include "screen/display.h"

namespace sol {

void level_up(Game& g) {
    Tmy& m = g.my;
    refresh_status(g);
    if (m.exp >= 100) {
        play_sound(g, "lvup.wav");
        m.lv += 1;
        m.exp = 0;  // experience beyond the level is lost
        const i32 a = g.R(3) + 1;
        m.max_hp += a;
        const i32 b = g.R(2);
        m.max_mp += b;
        type_message(
            g, g.say("LVup!!\rHPが{n}増えた\rMPが{n2}増えた", {{"n", num(a)}, {"n2", num(b)}}));
        m.point += 2;
    }
    if (m.max_mp >= 3 && m.magic_learned == 0) {
        play_sound(g, "lvup.wav");
        type_message(g, g.tr("なんと魔法を覚えた!!"));
        m.magic_learned = 1;
        m.point += 20;
    }
    if (m.max_mp >= 5 && m.extra_learned == 0) {
        play_sound(g, "lvup.wav");
        type_message(g, g.tr("なんとエクストラを覚えた!!"));
        m.extra_learned = 1;
        m.point += 50;
    }
    if (m.job == Job::devil) {  // 悪魔 pays for every win with a point of food maximum
        type_message(g, g.tr("食料最大値が1減った。\rPoint +10"));
        m.food_max -= 1;
        m.point += 10;
    }
}

}  // namespace sol
