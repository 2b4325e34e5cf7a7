// Which handler a click on a control runs, and the gate a player meets before it.
#pragma once
#include <string_view>

#include "core/game.h"

namespace sol {

using Handler = void (*)(Game&);

// The click handler of a control, or nullptr when the control has none (yet).
Handler click_handler(std::string_view control);

// Presses a control as a player would: refused (with the reason, "hidden", "disabled",
// "covered" or "no handler") when it cannot be clicked now; empty when the handler ran.
std::string_view press(Game& g, std::string_view control);

}  // namespace sol
