// The answers to the offers of the yes/no box: the traveller's sale, the warrior's challenge
// and the devil's contracts.
#pragma once
#include "core/game.h"

namespace sol {

// はい: the offer named by the box's caption is taken.
void Button32Click(Game& g);
// いいえ: the offer is refused, and its figure goes away.
void Button33Click(Game& g);

}  // namespace sol
