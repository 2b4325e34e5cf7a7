// The road: stepping forward, and the random events of a metre.
#pragma once
#include "core/game.h"

namespace sol {

// The advance button.
void go_bClick(Game& g);
// One roll of the random events on the metre the hero now stands on.
void roll_event(Game& g);
// The ordinary enemy spawn (also brought by a box and by an attack at the inn).
void spawn_enemy(Game& g);

}  // namespace sol
