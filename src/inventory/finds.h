// The inventory: random finds.
#pragma once
#include "core/game.h"

namespace sol {

// Draws R(512) until the item drawn has a name and a kind from lo to hi. When no item 0..511
// fits, the first draw stands rather than drawing for ever.
i32 draw_item_of_kind(Game& g, i32 lo, i32 hi);
inline i32 draw_item_of_kind(Game& g, KindRange r) {
    return draw_item_of_kind(g, r.first, r.last);
}

// One more of item i, but never more than 99: a 100th copy is lost without a word.
void add_item(Tmy& m, i32 i);

// Gives the hero one random item, with its message and point bonus.
void gain_item(Game& g);

}  // namespace sol
