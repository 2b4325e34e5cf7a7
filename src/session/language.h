// The language the game is played in. Japanese is the game's own and needs nothing; English
// is its catalogue (po/en.po, built into locale/en/LC_MESSAGES/solberion.mo beside the
// content, read through gettext) and its tables and scenes in dat/en/. The save, the
// ranking file and the hero's name are the same whatever the language.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"

namespace sol {

enum class Lang { ja, en };

// A language by the name the options give it ("ja", "en"), or nothing.
std::optional<Lang> lang_named(std::string_view name);
std::string_view name_of(Lang lang);

// The desktop's language: English when the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set names English ("en", "en_GB.UTF-8"), Japanese otherwise.
Lang desktop_language();

// Plays the game in `lang` from now on, its texts at the next message and its tables at
// the next refresh: the one call a settings window needs. A language whose catalogue is
// missing stays Japanese; the answer says why (empty when all is well).
std::string set_language(Game& g, Lang lang);
Lang language_of(const Game& g);

// The tables of the language played, read from dat/LANG/ once the Japanese ones are: an
// entry it lacks (a missing file, an empty line where the Japanese has a text) shows in
// Japanese, never empty. Called by start-up, and by set_language once the game runs.
void load_shown_tables(Game& g);

}  // namespace sol
