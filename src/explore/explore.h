// The road: stepping forward, and the random events of a metre.
#pragma once
#include "core/game.h"

namespace sol {

// The advance button.
void go_bClick(Game& g);
// One roll of the random events on the metre the hero now stands on.
void roll_event(Game& g);

}  // namespace sol
