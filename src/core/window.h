// A plain model of every control of the game's two windows that the game reads or writes,
// under the controls' own names. The rules change it; the Qt windows copy it onto their
// widgets. Both are built from one list of controls, kControls (window.cpp).
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "base/words.h"

namespace sol {

struct Control {
    bool visible = true;
    bool enabled = true;  // a timer: running
    std::string caption;
    Color color = kBlack;    // text colour; for a bar, the bar's colour
    Color bgcolor = kWhite;  // background
    int left = 0, top = 0, width = 0, height = 0;
    i32 progress = 0, max_value = 100;  // bars (exp_l, hp_l, food_l)
    std::vector<std::string> rows;      // list_l
    int selected = -1;                  // list_l
    int row = -1;                       // its line in kControls

    bool operator==(const Control&) const = default;
};

// The story window TForm2: shown only while a scene plays. Its size is its client area.
struct StoryWindow {
    std::string caption = N_("STORY MODE BOX");
    int width = 433, height = 307;
    bool visible = false;
    Control hai, kao, moji_l, ok_b, Timer1;

    bool operator==(const StoryWindow&) const = default;
};

// The main window's outer width in play, and with the item or rebirth box open beside it.
constexpr int kPlayWidth = 263;
constexpr int kBoxWidth = 373;

struct Window {
    Window();

    std::string caption = N_("ソルベリオン ver1.5");
    int width = kPlayWidth;  // the outer width the game sets
    int height = 342;
    bool visible = true;

    // the left column
    Control cg_bak, cg, e_state_l, state_l, exp_l, combo_l, hp_l, nou_l;
    Control house_cg, house_cg2, house_cg3, muhou_cg, ten_cg, ten_cg2, ten_cg3, numa, numa2, numa3,
        hatake_cg, hatake_cg2, haka_cg, haka_cg2;
    Control moji_l, go_b, back_b, tochi_b, tochi_b2, ken_b, magic_b, hatena_b, item_b, item_b2;
    Control Label2, food_l, ten_l, gold_l, rank_l;
    // the title box
    Control start_box, op_cg, BitBtn2, BitBtn3, Label1;
    // the yes/no box of offers
    Control yes_box, Button32, Button33;
    // the item box
    Control list_box, list_l, about_l, Button30, BitBtn5;
    // the rebirth box: the basic jobs, three groups of jobs, the mirror of the message area
    Control job_box, Button2, Button6, bb, Button7, Button4, Button8, Button43;
    Control job_b, Button13, Button10, Button11, buttun, Button22, Button12, Button44, job_b6;
    Control job_b2, Button5, Button21, Button23, Button24, Button9, job_ex_b, job_b4, job_b3;
    Control job_b5, Button35, Button36, Button37, Button38;
    Control moji_l2, Button14;
    // the status refresh and the title animation
    Control Timer1, Timer2;

    StoryWindow story;

    // A control by the name scripts use: "go_b", or "story.ok_b" for the story window.
    Control* find(std::string_view name);
    const Control* find(std::string_view name) const;
    // The box a control lies in, or nullptr for its window.
    const Control* parent_of(const Control& c) const;
    std::string_view name_of(const Control& c) const;

    // Why a player could not click this control now: "hidden", "disabled", "covered", or
    // empty when it can be clicked. A timer is only ever "disabled" (switched off).
    std::string_view blocked(const Control& c) const;

    bool operator==(const Window&) const = default;
};

// ---- the list of controls --------------------------------------------------------------

enum class Form { main, story };

enum class Kind {
    panel,   // a label that shows only its background
    label,   // text on its background (or on what lies under it, when transparent)
    button,  // a push button
    bitbtn,  // a push button with a small built-in picture
    bar,     // a gauge: progress out of max_value in `color` on `bgcolor`
    image,   // a picture area the game draws on
    icon,    // a built-in picture, stretched
    box,     // a group box with a caption; its controls move and hide with it
    frame,   // a flat box without caption
    list,    // a list of rows, one selected
    timer,   // no widget: a handler run every `interval` ms while enabled
};

enum class Align { left, right, centre };

struct Font {
    int px = 12;  // "ＭＳ Ｐゴシック", pixels
    bool bold = false, italic = false;
};

struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};

// One control as the game creates it: where it lies, how it looks before the game touches
// it. A box's controls follow it in the list; a box covers every control listed before it.
struct ControlRow {
    const char* name;              // "go_b"; a story window control "story.ok_b"
    Form form = Form::main;        // the window it belongs to
    Control& (*of)(Window&);       // the control in the model
    const char* parent = nullptr;  // the box it lies in, by name; nullptr: its window
    Kind kind = Kind::label;
    Place place{};  // in its box's (or window's) client pixels
    const char* caption = "";
    Color color = kBlack, bgcolor = kWhite;
    Font font{};
    Align align = Align::left;
    bool wrap = false;         // labels: word-wrapped
    bool transparent = false;  // labels: no background, clicks pass through
    bool visible = true;
    bool enabled = true;
    const char* hint = "";  // a tooltip
    int interval = 0;       // timers, ms
    // buttons: the keys that press it, by name ("Space Return", "B", "1", "Escape"),
    // written in its tooltip; the item list: the keys that move its pick ("Up Down Home End")
    const char* keys = "";
    // keys that press it only while no button that has them among its own keys is shown:
    // the sword takes Space and Enter where すすむ is away, never beside it
    const char* spare_keys = "";
    // when its spare keys press it, for its tooltip ("すすむが無い時")
    const char* spare_when = "";
};

extern const std::span<const ControlRow> kControls;

// The row of a control by name, or nullptr.
const ControlRow* control_row(std::string_view name);

// Whether `key` ("Space", "B") is one of the row's keys.
bool has_key(const ControlRow& r, std::string_view key);

// Whether `key` is one of the row's spare keys.
bool has_spare_key(const ControlRow& r, std::string_view key);

// The control a key of `form` presses now: the first row with that key among its own keys
// that a player could click, else the first such row that is shown (for the gate to refuse:
// a covered すすむ keeps its Space), else the first shown row with it as a spare key, else
// the first row with that key (refused as hidden), else nullptr. A key is one button's
// at a time: keys are shared only by buttons that never stand open to a click together
// (the title covers the road, the rebirth box the play area), and a spare key waits for
// its owner to go.
const ControlRow* control_for_key(const Window& w, Form form, std::string_view key);

// A key as the player reads it: "Return" is "Enter", "Ctrl+Plus" "Ctrl++", "Up" "↑".
std::string key_caption(std::string_view key);
// A row of keys ("Space Return") as the player reads them: "Space / Enter".
std::string keys_caption(std::string_view keys);

// The keys of a button as its tooltip and the help write them: its own keys, then its spare
// keys ("K（すすむが無い時は Space / Enter も）"), in the words of `words` (nullptr: Japanese).
std::string button_keys_caption(const ControlRow& r, const Words* words = nullptr);

// What the window itself does on a key, besides the buttons.
enum class Command {
    close_story,  // the story window's close box
    quit,         // the main window's close box: the closing sequence, the save
    help,
    settings,
    full_screen,
    zoom_in,
    zoom_out,
    zoom_reset,
};

struct CommandKey {
    Command command;
    const char* keys;  // by name, as a button's ("Ctrl+Q", "F1", "Ctrl+Plus Ctrl+Equal")
    bool story_only;   // heard only in the story window
    const char* what;  // for the help, in the game's words (marked for the catalogue)
};

extern const std::span<const CommandKey> kCommandKeys;

// A game controller's buttons, by SDL's names for them, and the key each one is: the pad
// plays through the same table and gate as the keyboard.
struct PadButton {
    const char* button;  // "a", "x", "leftshoulder", "dpup", ...
    const char* key;     // the key it presses, by name ("Space", "K", "Up")
    const char* what;    // for the help (marked for the catalogue)
};
extern const std::span<const PadButton> kPadButtons;

// The keys of a command ("F2").
const char* command_keys(Command c);

// The command a key of `form` gives, or nullptr. The buttons come first: a key that a
// button of the window has is never a command there.
const CommandKey* command_for_key(Form form, std::string_view key);

// The fourteen land icons, in the order of the land table.
using LandIcon = Control Window::*;
extern const std::array<LandIcon, 14> kLandIcons;

}  // namespace sol
