// The hero's fall: the necromancer's revival, or death and its penalties.
#pragma once
#include "core/game.h"

namespace sol {

// The death branch of check_battle_end, run when no victory is due and HP is below 1.
void hero_falls(Game& g);

}  // namespace sol
