// The road: stepping forward, and the random events of a metre.
#pragma once
#include "core/game.h"

namespace sol {

// The advance button.
void go_bClick(Game& g);
// One roll of the random events on the metre the hero now stands on.
void roll_event(Game& g);
// The back button: a step towards the start of the road, and the free inn there.
void back_bClick(Game& g);

// The footsteps on the picture area, drawn on black: the sound a step makes, written
// `upper_left` times at random in the upper left, each shown for `upper_left_ms`, then once
// at random in the lower right, shown for `lower_right_ms`.
struct Footsteps {
    const char* sound;
    int upper_left;
    int upper_left_ms;
    int lower_right_ms;
};
inline constexpr Footsteps kWalking{N_("トコ"), 1, 60, 20};
inline constexpr Footsteps kWalkingBack{N_("ザッ"), 3, 20, 10};
void footsteps(Game& g, const Footsteps& f);

// Thorns cut the hero who tries to leave them, a quarter of his maximum HP, and still hold
// him: only the sword clears them.
void thorns_hurt(Game& g);

}  // namespace sol
