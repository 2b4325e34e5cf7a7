// The language of the window: chosen by the player, kept for the next start, or the desktop's.
#pragma once
#include <optional>
#include <string>

#include "session/language.h"

namespace sol::ui {

class TForm1;

// The language the game starts in: `option` (--lang) when given, else the player's choice
// kept in $XDG_CONFIG_HOME/solberion/solberion.conf (game/language), else the desktop's:
// English when the desktop speaks English, Japanese otherwise.
Lang start_language(std::optional<Lang> option);

// The one call a settings window makes: the game speaks `lang` from now on (the window's
// captions at once, the messages from the next one, the scenes from the next scene) and the
// choice is kept for the next start. Returns why the language could not be taken, or empty.
std::string choose_language(TForm1& form, Game& g, Lang lang);

}  // namespace sol::ui
