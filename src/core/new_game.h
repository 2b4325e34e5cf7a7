// A new game: the hero's record as it stands at the start of the road.
#pragma once
#include "core/game.h"

namespace sol {

// Resets the hero's record to a new game; keeps reserved_a, the transient fields and tables.
void new_game(Game& g);

}  // namespace sol
