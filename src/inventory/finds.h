// The inventory: random finds.
#pragma once
#include "core/game.h"

namespace sol {

// Gives the hero one random item, with its message and point bonus.
void gain_item(Game& g);

}  // namespace sol
