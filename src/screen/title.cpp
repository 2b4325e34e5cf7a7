#include "screen/title.h"

#include <string>

#include "core/new_game.h"
#include "screen/display.h"

namespace sol {

void bClick(Game& g) {
    play_sound(g, "key.wav");
    // a bare Enter keeps the hero: the question erases him
    if (!g.confirm(g.tr("新しくゲームをはじめます。もしこれまでのデータがあればそれは消去されます。"
                        "よろしいですか？"),
                   true)) {
        play_sound(g, "but.wav");
        return;
    }
    play_music(g, "not");
    play_sound(g, "start.wav");
    g.w.Timer2.enabled = false;
    g.w.start_box.visible = false;
    new_game(g);
    g.w.back_b.visible = g.my.distance > 1;
}

void testClick(Game& g) {
    play_sound(g, "start.wav");
    play_music(g, "not");
    g.w.Timer2.enabled = false;
    g.w.start_box.visible = false;
    g.w.back_b.visible = g.my.distance > 1;
}

void Timer2Timer(Game& g) {
    Transient& t = g.t;
    Screen& s = g.screen;
    constexpr Rect kFrame{0, 0, 249, 249};
    t.title_phase = 1 - t.title_phase;
    t.title_tick += 1;
    if (t.title_tick == 300) {
        // every 299 ticks after the first 300 the tune starts over and the pictures reload
        t.title_tick = 1;
        play_music(g, "op2.mid");
        s.load_picture(Img::op1, g.cg("title_a.bmp"));
        s.load_picture(Img::op2, g.cg("title_b.bmp"));
    }
    if (g.R(20) == 0) {
        s.set_brush(Img::op_cg, kBlack);
        s.fill_rect(Img::op_cg, kFrame);
        return;
    }
    if (g.R(20) == 0) {
        s.set_brush(Img::op_cg, kWhite);
        s.fill_rect(Img::op_cg, kFrame);
        return;
    }
    Rect src{0, 0, 208, 125};
    if (g.R(10) == 0) {
        // a random crop, its edges drawn bottom, right, top, left
        src.bottom = 125 - g.R(30);
        src.right = 208 - g.R(50);
        src.top = g.R(30);
        src.left = g.R(50);
    }
    s.stretch_copy(Img::op_cg, kFrame, t.title_phase == 0 ? Img::op1 : Img::op2, src);
}

}  // namespace sol
