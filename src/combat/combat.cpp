/*
 * Four battle calls with empty bodies: each returns leaving Game untouched.
 */
#include "combat/combat.h"

namespace sol {

void ken_bClick(Game&) {}
void check_battle_end(Game&) {}
void enemy_turn(Game&) {}
void level_up(Game&) {}

}  // namespace sol
