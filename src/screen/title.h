// The title: its flickering animation and its buttons.
#pragma once
#include "core/game.h"

namespace sol {

// The title's NEW GAME (BitBtn3) and CONTINUE (BitBtn2).
void bClick(Game& g);
void testClick(Game& g);

// One tick of the title animation (Timer2, every 5 ms until NEW GAME or CONTINUE).
void Timer2Timer(Game& g);

}  // namespace sol
