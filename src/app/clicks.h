// Which handler a control or a timer runs, and the gate every input meets before it.
#pragma once
#include <string_view>
#include <vector>

#include "core/game.h"

namespace sol {

using Handler = void (*)(Game&);

// The handler of a control (its click) or of a timer (its tick), or nullptr when it has none.
Handler click_handler(std::string_view control);

// Every control and timer that has a handler, by name: the rows of kHandlers, then the job
// buttons of kJobOffers.
std::vector<std::string_view> handled_controls();

// Presses a control as a player would, or runs one tick of a timer: refused (with the
// reason, "hidden", "disabled", "covered", "unknown" or "no handler") when it cannot run
// now; empty when the handler ran. A timer that is switched off is "disabled".
std::string_view press(Game& g, std::string_view control);

// The story window's close box, as a player would find it: "hidden" when the window is not
// up, else empty once the window has closed.
std::string_view close_story(Game& g);

// Picks the row with that text in list_l as a player would, then runs list_l's handler:
// refused as by press(), or "no row" when the list has no such row.
std::string_view select(Game& g, std::string_view row);

}  // namespace sol
