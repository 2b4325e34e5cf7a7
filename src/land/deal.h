// What the land button and the upgrade button share: where a plot can be dealt in, and the
// asking of its price.
#pragma once
#include <string_view>

#include "core/game.h"

namespace sol {

// A distance off the road comes only from a damaged save: there is no plot to deal in.
inline bool on_the_road(const Tmy& m) {
    return m.distance >= 1 && m.distance <= kRoad;
}

// The price the hero pays for a deal on the land: the job whose hint promises cheap land pays
// half, and one yen more.
i32 land_rate(const Tmy& m, i32 price);

// Asks `question` (a template of the distance {distance} and the price {price}) for `price`
// yen. A no, or too little money, is refused with its sound and nothing is paid; a yes the
// hero can pay for sounds the purchase and returns true, leaving the payment to the caller.
bool agrees_to_pay(Game& g, const char* question, i32 price);

}  // namespace sol
