// The help the window shows on F1: every key, read from the list of controls and the
// window's commands, where the hero is saved, and the few facts a new player needs. Plain
// text, so that the manual page can be made from it too.
#pragma once
#include <string>

#include "base/words.h"
#include "core/window.h"

namespace sol {

// `save_file` is the save's place as the game found it; in the words of `words` (nullptr:
// Japanese).
std::string help_text(const std::string& save_file, const Words* words = nullptr);

// What a control is called for assistive technology when it shows no caption of its own
// (a picture, a gauge, a land icon), by its role in the game: the Japanese key, translated
// where it is read.
const char* accessible_role(const ControlRow& r);

// The help window's caption (translated where it is shown).
inline constexpr const char* kHelpTitle = N_("ヘルプ");

}  // namespace sol
