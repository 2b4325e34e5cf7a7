// The road: stepping forward, and the random events of a metre.
#pragma once
#include "core/game.h"

namespace sol {

// The advance button.
void go_bClick(Game& g);
// One roll of the random events on the metre the hero now stands on.
void roll_event(Game& g);
// The back button: a step towards the start of the road, and the free inn there.
void back_bClick(Game& g);

// Thorns cut the hero who tries to leave them, a quarter of his maximum HP, and still hold
// him: only the sword clears them.
void thorns_hurt(Game& g);

}  // namespace sol
