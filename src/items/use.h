// Using the item picked in the item box.
#pragma once
#include "core/game.h"

namespace sol {

// OK in the item box: one unit of the picked item takes effect; in a battle the enemy
// answers afterwards.
void Button30Click(Game& g);

}  // namespace sol
