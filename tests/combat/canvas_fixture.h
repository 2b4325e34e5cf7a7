// A battle fixture whose screen also writes down every drawing on the picture area, for the
// sword's strokes and hearts and the pictures of victory and death.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace sol::test {

// Turns drawing calls into text, so that a test can compare strokes, rectangles and picture copies
// as plain strings. Every overridden screen call appends one line to ops in call order, with areas
// spelled by img_name and corners by rect_text, and passes nothing on to HeadlessScreen's own
// version. CanvasGame runs the game on this recorder, and CanvasFixture adds the battle helpers to
// it.
inline const char* img_name(Img i) {
    switch (i) {
        case Img::cg:
            return "cg";
        case Img::bak:
            return "bak";
        case Img::h_cg:
            return "h_cg";
        default:
            return "other";
    }
}

inline std::string rect_text(Rect r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

struct RecordingScreen : HeadlessScreen {
    std::vector<std::string> ops;
    void set_brush(Img i, Color c) override {
        ops.push_back(std::string("brush ") + img_name(i) + " " + hex(c));
    }
    void set_pen(Img i, Color c, int w) override {
        ops.push_back(std::string("pen ") + img_name(i) + " " + hex(c) + " " + std::to_string(w));
    }
    void rectangle(Img i, Rect r) override {
        ops.push_back(std::string("rect ") + img_name(i) + " " + rect_text(r));
    }
    void move_to(Img i, int x, int y) override {
        ops.push_back(std::string("move ") + img_name(i) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    }
    void line_to(Img i, int x, int y) override {
        ops.push_back(std::string("line ") + img_name(i) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    }
    // The destination is written first, then the source after the arrow, both as left,top and
    // right,bottom corners.
    void stretch_copy(Img d, Rect dr, Img s, Rect sr) override {
        ops.push_back(std::string("copy ") + img_name(d) + " " + rect_text(dr) + " <- " +
                      img_name(s) + " " + rect_text(sr));
    }
    void repaint() override { ops.push_back("repaint"); }
    static std::string hex(Color c) {
        // A "#", six hex digits and the closing zero fill the eight bytes exactly; snprintf cuts a
        // longer value instead of running past the end.
        char b[8];
        std::snprintf(b, sizeof b, "#%06X", c);
        return b;
    }
};

// GameFixture's game, on the recording screen.
struct CanvasGame : GameOn<RecordingScreen> {
    RecordingScreen& canvas = screen;

    // The bases are built before this body runs, so anything drawn while the game starts is
    // dropped and a test sees only its own drawing.
    CanvasGame() { canvas.ops.clear(); }
    // The drawing operations without the repaints.
    std::vector<std::string> strokes() const {
        std::vector<std::string> out;
        for (const auto& o : canvas.ops)
            if (o != "repaint") out.push_back(o);
        return out;
    }
};

using CanvasFixture = BattleTools<CanvasGame>;

}  // namespace sol::test
