// The land under the hero's feet: buying it and what an owned plot offers, and building it up.
#pragma once
#include "core/game.h"

namespace sol {

// The land button: what it does is what its caption says (buy the plot, a night at the inn,
// rebirth at a temple, the devil's contract at a castle).
void tochi_bClick(Game& g);
// The upgrade button: builds the plot under the hero up one step, for money.
void tochi_b2Click(Game& g);

}  // namespace sol
