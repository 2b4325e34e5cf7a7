// The captions of the yes/no box: the caption names the offer that stands, and is the only
// record of it.
#pragma once
#include <string>
#include <string_view>

#include "base/types.h"

namespace sol {

inline constexpr std::string_view kTravellerOffer = "SELECT";  // a traveller sells an item
inline constexpr std::string_view kWarriorOffer = "BATTLE";    // a warrior's challenge
inline constexpr std::string_view kDevilOffer = "AKUMA";       // "AKUMA n": devil's contract n

inline std::string devil_offer(i32 n) {
    return std::string(kDevilOffer) + " " + std::to_string(n);
}
// A devil's contract is known by the first three letters of its caption.
inline bool is_devil_offer(std::string_view caption) {
    return caption.substr(0, 3) == kDevilOffer.substr(0, 3);
}

}  // namespace sol
