// The platform as the rules see it: randomness, the screen and sound. The game implements
// these with Qt and SDL2_mixer; tests and the replay driver with scripted recorders.
#pragma once
#include <string>

#include "base/types.h"

namespace sol {

struct Random {
    virtual ~Random() = default;
    // One draw uniform in 0..n-1, for n >= 2 (the game itself answers n <= 1 with 0).
    virtual i32 draw(i32 n) = 0;
};

// The images the game draws on or loads into. `cg` is the 120 x 120 picture area, `bak`
// the hidden image pictures are loaded into, `h_cg` the 9 x 8 heart; `op_cg`, `op1`, `op2`
// the title's; `hai`, `hai_bak`, `kao`, `kao_bak` the story window's.
enum class Img { cg, bak, h_cg, op_cg, op1, op2, hai, hai_bak, kao, kao_bak };

struct Screen {
    virtual ~Screen() = default;
    // Paint every changed part of the window model at once.
    virtual void repaint() = 0;
    // Block the game for ms milliseconds: the window paints, input and timers wait.
    virtual void pause(int ms) = 0;
    // Whether the steps of a typed message or a flash are ever seen: a screen that shows no
    // frames (the benchmark bot's) is given each one's end state and its whole pause at once.
    virtual bool shows_frames() const { return true; }

    // Drawing, as on a canvas: a brush fills, a pen draws lines and outlines.
    virtual bool load_picture(Img img, const std::string& path) = 0;  // false: missing/unreadable
    virtual void set_brush(Img img, Color c) = 0;
    virtual void set_pen(Img img, Color c, int width) = 0;
    virtual void fill_rect(Img img, Rect r) = 0;  // brush only
    virtual void rectangle(Img img, Rect r) = 0;  // brush inside, pen outline
    virtual void move_to(Img img, int x, int y) = 0;
    virtual void line_to(Img img, int x, int y) = 0;
    virtual void text_out(Img img, int x, int y, const std::string& text, Color color, int size,
                          bool bold) = 0;
    virtual void stretch_copy(Img dst, Rect d, Img src, Rect s) = 0;

    // Dialogs. confirm: a modal Yes/No question; info: a message with OK; error: an error box.
    virtual bool confirm(const std::string& text) = 0;
    // The same question with いいえ as the answer a bare Enter gives.
    virtual bool confirm_default_no(const std::string& text) { return confirm(text); }
    virtual void info(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
};

struct Audio {
    virtual ~Audio() = default;
    virtual void play_sound(const std::string& path) = 0;  // queued on one channel
    virtual void play_music(const std::string& path) = 0;  // replaces what plays
    virtual void stop_music() = 0;
};

// Ports that do nothing: the screen answers every question with yes.
struct NullRandom : Random {
    i32 draw(i32) override { return 0; }
};
struct NullScreen : Screen {
    void repaint() override {}
    void pause(int) override {}
    bool load_picture(Img, const std::string&) override { return true; }
    void set_brush(Img, Color) override {}
    void set_pen(Img, Color, int) override {}
    void fill_rect(Img, Rect) override {}
    void rectangle(Img, Rect) override {}
    void move_to(Img, int, int) override {}
    void line_to(Img, int, int) override {}
    void text_out(Img, int, int, const std::string&, Color, int, bool) override {}
    void stretch_copy(Img, Rect, Img, Rect) override {}
    bool confirm(const std::string&) override { return true; }
    void info(const std::string&) override {}
    void error(const std::string&) override {}
};
struct NullAudio : Audio {
    void play_sound(const std::string&) override {}
    void play_music(const std::string&) override {}
    void stop_music() override {}
};

}  // namespace sol
