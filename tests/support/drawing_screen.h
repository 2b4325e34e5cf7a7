// A headless screen that writes down every drawing call on every image, by the image's
// name, for the title's frames and the story window's pictures.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "core/headless.h"

namespace sol::test {

// Turns screen calls into lines of text, so that a test can compare drawing as strings. Each
// override formats its arguments and appends one line to ops through put, which keeps call order
// across all images. Lines about an image have the form "verb image details", and on() relies on
// that shape to pick out one image's calls.
inline const char* image_name(Img i) {
    static const char* const kNames[] = {"cg",  "bak", "h_cg",    "op_cg", "op1",
                                         "op2", "hai", "hai_bak", "kao",   "kao_bak"};
    // The enumerator's value is the index, so kNames must follow Img's order, with values 0 to 9.
    return kNames[static_cast<int>(i)];
}

inline std::string drawn_rect(Rect r) {
    // Four 32-bit numbers, three commas and the terminator need at most 48 bytes.
    char b[64];
    std::snprintf(b, sizeof b, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return b;
}

struct DrawingScreen : HeadlessScreen {
    std::vector<std::string> ops;
    bool pictures_load = true;  // whether a picture file that exists would load

    static std::string hex(Color c) {
        char b[8];
        // The mask keeps six hex digits, so 0x80 gives "#000080" and the text with its terminator
        // exactly fills b.
        std::snprintf(b, sizeof b, "#%06X", c & 0xFFFFFFu);
        return b;
    }
    void put(std::string s) { ops.push_back(std::move(s)); }
    void repaint() override { put("repaint"); }
    void pause(int ms) override {
        HeadlessScreen::pause(ms);
        put("pause " + std::to_string(ms));
    }
    bool load_picture(Img i, const std::string& path) override {
        put(std::string("load ") + image_name(i) + " " + path);
        // The path is only logged; a test clears pictures_load to make loads fail.
        return pictures_load;
    }
    void set_brush(Img i, Color c) override {
        put(std::string("brush ") + image_name(i) + " " + hex(c));
    }
    void set_pen(Img i, Color c, int w) override {
        put(std::string("pen ") + image_name(i) + " " + hex(c) + " " + std::to_string(w));
    }
    void fill_rect(Img i, Rect r) override {
        put(std::string("fill ") + image_name(i) + " " + drawn_rect(r));
    }
    void text_out(Img i, int x, int y, const std::string& t, Color c, int size,
                  bool bold) override {
        put(std::string("text ") + image_name(i) + " " + std::to_string(x) + "," +
            std::to_string(y) + " " + t + " " + hex(c) + " " + std::to_string(size) +
            (bold ? " bold" : ""));
    }
    void stretch_copy(Img d, Rect dr, Img s, Rect sr) override {
        // The target comes first, so on() lists a copy under its target, not its source.
        put(std::string("copy ") + image_name(d) + " " + drawn_rect(dr) + " <- " + image_name(s) +
            " " + drawn_rect(sr));
    }
    // The calls on one image (or its hidden twin), in order.
    std::vector<std::string> on(const std::string& img) const {
        std::vector<std::string> out;
        for (const auto& o : ops) {
            const auto sp = o.find(' ');
            // The trailing space makes the whole name match: "hai" takes "fill hai 0,0,9,9" but
            // not "fill hai_bak 0,0,9,9". "repaint" has no space and is passed over.
            if (sp != std::string::npos && o.compare(sp + 1, img.size() + 1, img + " ") == 0)
                out.push_back(o);
        }
        return out;
    }
};

}  // namespace sol::test
