// Battles: the sword, magic and extras, the end of a battle, the enemy's turn, level-up.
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
// The enemy's picture shrinks toward the middle of the picture area, without a pause: a
// victory and an escape end this way.
void shrink_picture(Game& g);

// The magic button: a healing spell for 2 MP, which in battle may train the magic skill.
void magic_bClick(Game& g);
// The extra button, 5 MP: out of battle the warp to the farthest owned plot, in battle the
// extra of the hero's job.
void hatena_bClick(Game& g);

}  // namespace sol
