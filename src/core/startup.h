// The hero's new game, the save file, start-up and closing.
#pragma once
#include <string>

#include "core/game.h"

namespace sol {

// Resets the hero's record to a new game; keeps reserved_a, the transient fields and tables.
void new_game(Game& g);

// Reads dat/my.dat, then the nine tables. Reports what failed in the error box.
void load_game(Game& g);
// Writes dat/my.dat (through a new file renamed over it), then the ranking file.
// Returns false, after telling the player, when the save could not be written.
bool save_game(Game& g);

// my.dat's text as the game writes it (CP932, CR LF), and the reading of such a text.
std::string save_text(const Tmy& m);
void read_save(Tmy& m, std::string bytes, const std::string& name);

// The ranking file's rank word and titles line.
std::string ranking_rank(const Game& g);
std::string title_line(const Game& g);
std::string ranking_text(const Game& g);  // the nine lines, UTF-8, CR LF

// The main window's creation, closing and destruction.
void FormCreate(Game& g);
// Returns false when the window stays open (the player chose to go back after a failed save).
bool FormClose(Game& g);
void FormDestroy(Game& g);

// The title's NEW GAME (BitBtn3) and CONTINUE (BitBtn2).
void bClick(Game& g);
void testClick(Game& g);

}  // namespace sol
