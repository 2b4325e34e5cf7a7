// Every way a battle starts: the ordinary spawn, the bosses, the apostles of the combo, the
// UFOs, and the enemies that step out of a box or an offer.
#pragma once
#include <string_view>

#include "core/game.h"

namespace sol {

// One enemy steps in: the battle starts with its sound, message, kind, picture (a file of
// cg/), name, level and full HP.
struct Encounter {
    i32 kind;
    std::string_view sound;
    const char* message;  // in Japanese, translated as it is typed
    std::string_view picture, name;
    i32 lv, hp;
};
void start_battle(Game& g, const Encounter& e);

// The ordinary enemy spawn (also brought by a box).
void spawn_enemy(Game& g);
// The ordinary enemy of the distance falls on the hero asleep at an inn.
void night_attacker_comes(Game& g);

// The fixed boss waiting on this metre for a hero of this boss stage, if any, steps in.
bool boss_comes(Game& g);
// The apostle of the combo the hero has just reached, if any, steps in.
bool apostle_comes(Game& g);
// A UFO lands: Mr.ULTIMATE one time in ten, else Ｍｒ．ｕｆｏ.
void ufo_comes(Game& g);

// The box's apostles from the phantom: 0 is Ｍｒ．Ｊ, 1 is Ｍｒ．Ｓ.
void phantom_apostle_comes(Game& g, int which);
// The traveller whose offer met the sword.
void traveller_comes(Game& g);
// The devil whose offer met the sword.
void devil_comes(Game& g);
// The warrior whose challenge was taken: his grade adds to his level.
void warrior_comes(Game& g);

}  // namespace sol
