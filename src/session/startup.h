// The main window's creation, closing and destruction.
#pragma once
#include "core/game.h"
#include "io/files.h"

namespace sol {

void FormCreate(Game& g);
// Returns false when the window stays open (the player chose to go back after a failed save).
bool FormClose(Game& g);
void FormDestroy(Game& g);

// Before the window: when another copy of the game runs on the same folder, says so and
// asks whether to quit; true when this copy should end at once. `lock` is held for the run.
bool another_copy_quits(Game& g, FolderLock& lock);

}  // namespace sol
