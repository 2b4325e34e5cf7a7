// Battles: the sword, the end of a battle, the enemy's turn, level-up.
#pragma once
#include <string_view>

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

// One enemy of the box, the traveller or the devil steps in: the battle starts with its
// sound, message, kind, picture (a file of cg/), name, level and full HP.
struct Encounter {
    i32 kind;
    std::string_view sound, message, picture, name;
    i32 lv, hp;
};
void start_battle(Game& g, const Encounter& e);

}  // namespace sol
