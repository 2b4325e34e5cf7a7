// The save file dat/my.dat: reading it with the tables at start-up, and writing it.
#pragma once
#include <string>

#include "core/game.h"

namespace sol {

// Reads dat/my.dat, then the nine tables. Reports what failed in the error box.
void load_game(Game& g);
// Writes dat/my.dat (through a new file renamed over it), then the ranking file.
// Returns false, after telling the player, when the save could not be written.
bool save_game(Game& g);

// my.dat's text as the game writes it (CP932, CR LF), and the reading of such a text.
std::string save_text(const Tmy& m);
void read_save(Tmy& m, std::string bytes, const std::string& name);

}  // namespace sol
