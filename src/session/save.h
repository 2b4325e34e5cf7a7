// The save file dat/my.dat: reading it with the tables at start-up, and writing it.
#pragma once
#include <string>
#include <string_view>

#include "core/game.h"

namespace sol {

// Reads dat/my.dat, then the nine tables. Reports what failed in the error box.
void load_game(Game& g);
// Writes dat/my.dat (through a new file renamed over it), then the ranking file.
// Returns false, after telling the player, when the save could not be written.
bool save_game(Game& g);

// Whether a save could be written now: creates and removes the new file a save writes.
// Empty when it can, else the reason.
std::string save_probe(const Game& g);

// my.dat's text as the game writes it (CP932, CR LF), line 1 from `name_cp932` when given,
// and the reading of such a text.
std::string save_text(const Tmy& m, const std::string* name_cp932 = nullptr);
// The same text, built in `kept` from the text it built last: only the pieces whose numbers
// (or name) changed since are formatted again. Valid until the next call with `kept`.
const std::string& save_text(SaveSlot::Kept& kept, const Tmy& m,
                             const std::string* name_cp932 = nullptr);
struct SaveRead {
    std::string name_cp932;   // line 1's own bytes
    bool short_file = false;  // fewer lines than the record: the rest read as empty and 0
};
SaveRead read_save(Tmy& m, std::string bytes, const std::string& name);

// Why a name could not be carried back by the save (a CR ends its line, a Ctrl-Z the file,
// and a character CP932 has no code for comes back as "?"), or empty when it can.
std::string name_unsaveable(std::string_view utf8);

}  // namespace sol
