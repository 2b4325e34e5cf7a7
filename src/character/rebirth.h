// Rebirth into another job, at a temple.
#pragma once
#include "core/game.h"

namespace sol {

// Opens the rebirth box beside the main column; the window widens to hold it.
void open_job_box(Game& g);

}  // namespace sol
