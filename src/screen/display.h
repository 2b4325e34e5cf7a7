// The main window's routines over the window model: the status refresh, the message area,
// the flashes, the picture area, and the sound and music requests.
#pragma once
#include <string>
#include <string_view>

#include "base/text.h"
#include "core/game.h"

namespace sol {

// Brings every control in line with the hero's record and restores its bounds.
void refresh_status(Game& g);
// Whether the panel is as a refresh left it that one more refresh would not change: the
// window's refresh timer may rest.
bool status_settled(const Game& g);

// A battle begins: the hero can neither walk nor deal in land until it ends.
void hide_road_buttons(Game& g);
// A battle ends: the road and land buttons come back, the item button goes, and the upgrade
// button comes up where the plot can be built up.
void show_road_buttons(Game& g);

// The current enemy's name as the player reads it: the rules keep the Japanese one.
std::string_view shown_enemy_name(const Game& g);
// What a control shows in the language played. The rules keep in Japanese the captions they
// read as state (the land button's, the item box's mode, the yes/no box's offer, a job
// button's); they are translated here, where they are drawn. The Japanese game shows the
// caption itself.
std::string shown_caption(const Game& g, const Control& c);
// A row of the item list as the player reads it: the rows are the Japanese item names.
std::string_view shown_row(const Game& g, std::string_view row);

// The typewriter's pace: kTypeBytes CP932 bytes more of the text every kTypeStepMs.
constexpr int kTypeBytes = 2;
constexpr int kTypeStepMs = 15;

// The typewriter: two CP932 bytes every 15 ms, then a 500 ms pause.
void type_message(Game& g, std::string_view text);
// The typewriter's steps alone, into any label: the text revealed two CP932 bytes every
// 15 ms, with its step counter (type_pos) back at 0 at the end.
void type_into(Game& g, Control& label, std::string_view text);
// Adds a line under the message, then pauses 500 ms.
void push_message(Game& g, std::string_view text);
// Sets the message at once, without typing or pause.
void set_message(Game& g, std::string_view text);

// The blocking flashes, 11 times 20 ms each.
void flash_enemy(Game& g);
// The message area in c, then white, `times` times (11 for every flash but the critical blow's).
void flash_message(Game& g, Color c, int times = 11);
inline void flash_message_blue(Game& g) {
    flash_message(g, kBlue);
}
inline void flash_message_dark(Game& g) {
    flash_message(g, kBlack);
}
inline void flash_message_red(Game& g) {
    flash_message(g, kRed);
}

// Loads cg/<file> into bak (a missing picture leaves bak black).
void load_bak(Game& g, std::string_view file);
// Copies bak's top-left 10 x 10 pixels twelvefold over the whole picture area.
void draw_bak(Game& g);
// load_bak, then draw_bak.
void show_picture(Game& g, std::string_view file);
// Paints the picture area black.
void clear_picture(Game& g);

// Sound and music by file name in dat/: "not" stops the music, an empty name does nothing.
void play_sound(Game& g, std::string_view name);
void play_music(Game& g, std::string_view name);

// Plays story scene n in the story window (story.cpp): it returns once the first line has
// been typed, or the scene has closed.
void play_story(Game& g, i32 n);

}  // namespace sol
