// The main window's creation, closing and destruction.
#pragma once
#include "core/game.h"

namespace sol {

void FormCreate(Game& g);
// Returns false when the window stays open (the player chose to go back after a failed save).
bool FormClose(Game& g);
void FormDestroy(Game& g);

}  // namespace sol
