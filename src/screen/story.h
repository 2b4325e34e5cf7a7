// The story window TForm2: a scene read from dat/story{n}.dat and played pair by pair, its
// backgrounds zooming into view, its faces and typed lines advanced with OK, and the staff
// roll. play_story(n), which starts a scene, is declared with the main window's routines.
#pragma once
#include <string_view>

#include "core/game.h"

namespace sol {

// Plays the pair at story_line: a background, a tune, the end, the staff roll, or a line
// spoken beside a face. A background or a tune goes straight on to the next pair.
void run_story_line(Game& g);

// Whether a name from a script is a plain file name that stays in its folder; a name with
// a folder separator or ".." is refused, with a line on standard error.
bool plain_file_name(const Game& g, std::string_view name);

namespace story {

// The story window's OK button, its close box and its 100 ms timer (the staff roll).
void ok_bClick(Game& g);
void FormClose(Game& g);
void Timer1Timer(Game& g);

}  // namespace story
}  // namespace sol
