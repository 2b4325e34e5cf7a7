// The title's buttons.
#pragma once
#include "core/game.h"

namespace sol {

// The title's NEW GAME (BitBtn3) and CONTINUE (BitBtn2).
void bClick(Game& g);
void testClick(Game& g);

}  // namespace sol
