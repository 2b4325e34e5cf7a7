/*
 * Leaves the title for play, either after a confirmed new game or with the record as it stands;
 * both ways stop Timer2 and hide the title box.
 */
#include "core/title.h"

#include <string>

#include "core/display.h"
#include "core/new_game.h"

namespace sol {

void bClick(Game& g) {
    play_sound(g, "key.wav");
    const std::string q =
        "新しくゲームをはじめます。もしこれまでのデータがあればそれは消去されます。よろしいですか"
        "？";
    if (!g.confirm(q)) {
        play_sound(g, "but.wav");
        return;
    }
    play_music(g, "not");
    play_sound(g, "start.wav");
    g.w.Timer2.enabled = false;
    g.w.start_box.visible = false;
    new_game(g);
    // Comes after new_game, so the button follows the distance the new game starts with.
    g.w.back_b.visible = g.my.distance > 1;
}

void testClick(Game& g) {
    play_sound(g, "start.wav");
    play_music(g, "not");
    g.w.Timer2.enabled = false;
    g.w.start_box.visible = false;
    g.w.back_b.visible = g.my.distance > 1;
}

}  // namespace sol
