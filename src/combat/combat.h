// Battles: the sword, the end of a battle, the enemy's turn, level-up.
#pragma once
#include "core/game.h"

namespace sol {

// The sword button: a blow, or the resolution of the event that waits for the sword.
void ken_bClick(Game& g);
// Victory first (enemy HP below 1 in a battle), then death (hero HP below 1).
void check_battle_end(Game& g);
// The enemy's answer to a blow.
void enemy_turn(Game& g);
// One level up, once exp has reached 100.
void level_up(Game& g);

}  // namespace sol
