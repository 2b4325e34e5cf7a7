// The captions the game reads back as its own record: the yes/no box's caption names the
// offer that stands, and the land button's caption names what it does on this plot.
#pragma once
#include <string>
#include <string_view>

#include "base/types.h"
#include "base/words.h"

namespace sol {

// ---- the yes/no box --------------------------------------------------------------------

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

// ---- the land button (tochi_b) ---------------------------------------------------------

// Kept in Japanese in the window model, as every caption the rules read, and translated
// where they are drawn.
inline constexpr std::string_view kBuyLand = N_("この土地を買う");  // lawless land
inline constexpr std::string_view kRebirth = N_("転生");            // a temple of any kind
inline constexpr std::string_view kContract = N_("契約");           // the devil's castle
// An inn, with its price {price}; known by its first letter.
inline constexpr const char* kInnCaption = N_("宿を取る(-{price}円)");
inline bool is_inn_caption(std::string_view caption) {
    return caption.starts_with(
        std::string_view(kInnCaption).substr(0, std::string_view("宿").size()));
}

}  // namespace sol
