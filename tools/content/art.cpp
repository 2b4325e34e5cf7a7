// Pictures: pixel grids and drawing recipes from data/cg/*.txt, written as 24-bit BMP
// files and as the window's built-in pictures (a generated header).
//
// Source format (one file or many, read in the order given):
//   palette                 then lines "C RRGGBB" (one character, its colour) up to a blank line
//   = NAME [xN] [: BASE [flip] [a=b ...]]
//                           a grid picture written to cg/NAME.bmp; the rows follow up to a
//                           blank line, one character a pixel. xN enlarges it N times.
//                           ": BASE" copies an earlier picture (no rows follow), mirrored
//                           with "flip", with palette characters swapped by "a=b".
//   @ NAME ...              the same, but built into the window instead of written to cg/
//   & NAME ...              both
//   % NAME ...              neither: a picture only the icon builder reads
//   * NAME W H  /  @* NAME W H  /  &* NAME W H
//                           a drawing recipe on a W x H canvas, commands up to "end":
//     fill C | rect X Y W H C | vgrad Y0 Y1 C0 C1 | disc X Y R C | ring X Y R C
//     tri X0 Y0 X1 Y1 X2 Y2 C | line X0 Y0 X1 Y1 C | stars SEED COUNT C [Y0 Y1]
//     sprite NAME X Y [SCALE] | text X Y SCALE C STRING (glyphs are pictures "font_<char>")
//     shade X Y W H C PERCENT (blend a rectangle towards C)
//   Colours C are a palette character or RRGGBB. '#' starts a comment outside grid rows.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "common.h"

namespace content {

namespace {

// Pixels are 0xRRGGBB in row-major order, and px must hold w * h of them. Neither at() nor get()
// checks its arguments, so their callers have to stay inside the picture.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned> px;
    unsigned& at(int x, int y) { return px[std::size_t(y) * w + x]; }
    unsigned get(int x, int y) const { return px[std::size_t(y) * w + x]; }
    // Points outside the picture are dropped, which lets shapes, sprites and text hang over any
    // edge without tests of their own.
    void set(int x, int y, unsigned c) {
        if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = c;
    }
};

// The mark in the source sets the two flags: '=' file, '@' builtin, '&' both, '%' neither. A
// recipe leaves rows empty, and that is how read_file tells that it cannot be the base of a
// variant.
struct Pic {
    Image img;
    bool file = false, builtin = false;
    std::vector<std::string> rows;  // grid pictures keep their characters for variants
    int scale = 1;
};

// The map sorts pictures by name, so order keeps the sequence in which they were defined; the
// outputs follow it. Each name in order has exactly one entry in pics, because read_file refuses
// duplicates.
struct Art {
    std::map<char, unsigned> palette;
    std::map<std::string, Pic> pics;
    std::vector<std::string> order;
};

// Each digit shifts the earlier ones up four bits, so the first pair ends as red: "FF8000" gives
// 0xFF8000. Both letter cases are accepted.
unsigned parse_hex(const std::string& s, const std::string& f, int ln) {
    if (s.size() != 6) fail(f, ln, "a colour is six hex digits: " + s);
    unsigned v = 0;
    for (char c : s) {
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= unsigned(c - 'A' + 10);
        else
            fail(f, ln, "a colour is six hex digits: " + s);
    }
    return v;
}

// One character is looked up in the palette even if it is a hex digit, so "0" means palette entry
// '0', not black. The palette is used as it stands when the command is read.
unsigned colour(const Art& a, const std::string& s, const std::string& f, int ln) {
    if (s.size() == 1) {
        auto it = a.palette.find(s[0]);
        if (it == a.palette.end()) fail(f, ln, "no palette colour '" + s + "'");
        return it->second;
    }
    return parse_hex(s, f, ln);
}

int num(const std::string& s, const std::string& f, int ln) {
    try {
        std::size_t used = 0;
        int v = std::stoi(s, &used);
        // stoi stops quietly at the first character it cannot use, so "12x" would pass as 12
        // without this test. The throw joins stoi's own errors, including out of range, in the one
        // catch below.
        if (used != s.size()) throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        fail(f, ln, "not a number: " + s);
    }
}

// Turns palette characters into colours, each filling a scale x scale block: rows of 8 characters
// at scale 3 give a picture 24 pixels wide. There must be at least one row, since rows[0] sets the
// width, and ln is the line reported for the first row.
Image from_rows(const Art& a, const std::vector<std::string>& rows, int scale, const std::string& f,
                int ln) {
    Image im;
    im.w = int(rows[0].size()) * scale;
    im.h = int(rows.size()) * scale;
    im.px.assign(std::size_t(im.w) * im.h, 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // Tested before any pixel of the row is written: at() is unchecked, and a longer row would
        // spill into the next one or past the end of px.
        if (rows[y].size() != rows[0].size()) fail(f, ln + int(y), "grid rows differ in width");
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            auto it = a.palette.find(rows[y][x]);
            if (it == a.palette.end())
                fail(f, ln + int(y), std::string("no palette colour '") + rows[y][x] + "'");
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    im.at(int(x) * scale + sx, int(y) * scale + sy) = it->second;
        }
    }
    return im;
}

// The lead byte alone decides the length: 0xC3 starts a two-byte character, while a stray
// continuation byte counts as one. substr clips a character cut off at the end of the string.
std::vector<std::string> utf8_chars(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Walks the enlarged picture's pixels and divides back to find the source pixel; at scale 2,
// columns 0 and 1 both read source column 0. Parts outside dst are clipped by set(). With a scale
// of zero or less the loops do not run, so the division is never reached.
void blit(Image& dst, const Image& src, int x0, int y0, int scale, bool key_black,
          bool recolour = false, unsigned col = 0) {
    for (int y = 0; y < src.h * scale; ++y)
        for (int x = 0; x < src.w * scale; ++x) {
            unsigned c = src.get(x / scale, y / scale);
            // The test looks at the source colour, before recolouring, so text drawn in black
            // still shows: only the glyph's own black is skipped.
            if (key_black && c == 0) continue;
            dst.set(x0 + x, y0 + y, recolour ? col : c);
        }
}

// Tests the centre of every pixel in the bounding box against the three sides. For corners (0,0),
// (4,0), (0,4) the pixel (0,0) gives 12, 2 and 2, so it is filled; (3,0) gives 0 for the slanted
// side and still counts; (3,1) gives -4 there and is left out.
void fill_tri(Image& im, double x0, double y0, double x1, double y1, double x2, double y2,
              unsigned c) {
    int minx = int(std::floor(std::min({x0, x1, x2}))),
        maxx = int(std::ceil(std::max({x0, x1, x2})));
    int miny = int(std::floor(std::min({y0, y1, y2}))),
        maxy = int(std::ceil(std::max({y0, y1, y2})));
    // A cross product: its sign says on which side of the line a-b the point p lies, and zero
    // means on the line.
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    double area = edge(x0, y0, x1, y1, x2, y2);
    // Three corners on one line enclose nothing. Without this return all three tests could be zero
    // along that line and pixels would be drawn.
    if (area == 0) return;
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double w0 = edge(x1, y1, x2, y2, px, py), w1 = edge(x2, y2, x0, y0, px, py),
                   w2 = edge(x0, y0, x1, y1, px, py);
            // Corners given in the other turning direction make all inside values negative;
            // flipping the signs lets a recipe list them in either order.
            if (area < 0) {
                w0 = -w0;
                w1 = -w1;
                w2 = -w2;
            }
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) im.set(x, y, c);
        }
}

unsigned mix(unsigned a, unsigned b, double t) {
    auto ch = [&](int s) {
        double va = (a >> s) & 0xFF, vb = (b >> s) & 0xFF;
        return unsigned(std::lround(va + (vb - va) * t)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// Runs the commands in order, each painting over what came before, so their sequence matters.
// lines[k] is the source line of cmds[k], used for error messages; both lists must have the same
// length.
void run_recipe(Art& a, Image& im, const std::vector<std::string>& cmds,
                const std::vector<int>& lines, const std::string& f) {
    for (std::size_t k = 0; k < cmds.size(); ++k) {
        int ln = lines[k];
        std::vector<std::string> w = split_ws(cmds[k]);
        if (w.empty()) continue;  // blanks only (a vertical tab, a form feed)
        const std::string& op = w[0];
        // Must come before N and C in each branch, as they index the words unchecked. Extra words
        // are ignored, and the optional arguments are found by looking at w.size().
        auto need = [&](std::size_t n) {
            if (w.size() < n + 1) fail(f, ln, op + " needs " + std::to_string(n) + " arguments");
        };
        auto N = [&](std::size_t i) { return num(w[i], f, ln); };
        auto C = [&](std::size_t i) { return colour(a, w[i], f, ln); };
        // Only the part of a shape inside the picture is walked, whatever its numbers say:
        // a rectangle or a disc of any size takes no longer than the picture's own pixels.
        auto xs = [&](long long from, long long to) {  // [from, to) within the picture
            return std::pair<int, int>(int(std::clamp<long long>(from, 0, im.w)),
                                       int(std::clamp<long long>(to, 0, im.w)));
        };
        auto ys = [&](long long from, long long to) {
            return std::pair<int, int>(int(std::clamp<long long>(from, 0, im.h)),
                                       int(std::clamp<long long>(to, 0, im.h)));
        };
        if (op == "fill") {
            need(1);
            std::fill(im.px.begin(), im.px.end(), C(1));
        } else if (op == "rect") {
            need(5);
            // The sum is made in long long because a start and a size that each fit an int may not
            // fit when added. On a 16-pixel-wide canvas X = -5 and W = 10 become columns 0 to 4; a
            // negative size gives an empty range.
            const auto [y0, y1] = ys(N(2), (long long)N(2) + N(4));
            const auto [x0, x1] = xs(N(1), (long long)N(1) + N(3));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) im.set(x, y, C(5));
        } else if (op == "shade") {
            need(6);
            const auto [y0, y1] = ys(N(2), (long long)N(2) + N(4));
            const auto [x0, x1] = xs(N(1), (long long)N(1) + N(3));
            // The clamped ranges make the unchecked at() valid here. Shading starts from the
            // current pixel, so it affects only what was drawn earlier and adds up when repeated.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) im.at(x, y) = mix(im.at(x, y), C(5), N(6) / 100.0);
        } else if (op == "vgrad") {
            need(4);
            int y0 = N(1), y1 = N(2);
            const auto [from, to] = ys(y0, y1);
            for (int y = from; y < to; ++y) {
                // Y1 is exclusive, and the last row gets exactly C1: with Y0 = 0 and Y1 = 5 the
                // rows use t = 0, 0.25, 0.5, 0.75 and 1. A one-row gradient takes t = 0 to avoid
                // dividing by zero. Since t uses the unclamped Y0 and Y1, a gradient reaching past
                // the canvas is cropped, not squeezed.
                double t = y1 - 1 > y0 ? double(y - y0) / (y1 - 1 - y0) : 0;
                for (int x = 0; x < im.w; ++x) im.set(x, y, mix(C(3), C(4), t));
            }
        } else if (op == "disc" || op == "ring") {
            need(4);
            const long long cx = N(1), cy = N(2), r = N(3);
            // The + 1 makes the exclusive end take in the pixel at distance r, so the shape is 2r
            // + 1 pixels across. A negative radius gives an empty range.
            const auto [y0, y1] = ys(cy - r, cy + r + 1);
            const auto [x0, x1] = xs(cx - r, cx + r + 1);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    double d = std::hypot(double(x - cx), double(y - cy));
                    // The small margins round the outline on the pixel grid. With r = 2, the
                    // offset (2,1) is 2.24 away and belongs to the disc only thanks to the 0.3. A
                    // ring of r = 2 keeps distances above 1.3 and up to 2.5, so (1,1) at 1.41 is
                    // in and (1,0) is out.
                    if (op == "disc" ? d <= double(r) + 0.3
                                     : (d <= double(r) + 0.5 && d > double(r) - 0.7))
                        im.set(x, y, C(4));
                }
        } else if (op == "tri") {
            need(7);
            fill_tri(im, N(1), N(2), N(3), N(4), N(5), N(6), C(7));
        } else if (op == "line") {
            need(5);
            int x0 = N(1), y0 = N(2), x1 = N(3), y1 = N(4);
            // One step per pixel of the longer axis leaves no gaps, and both ends are drawn. From
            // (0,0) to (4,2) there are 4 steps, with y rounded to 0, 1, 1, 2, 2. When both ends
            // coincide, n is 0 and a single pixel is set.
            int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
            for (int i = 0; i <= n; ++i) {
                double t = n ? double(i) / n : 0;
                im.set(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)),
                       C(5));
            }
        } else if (op == "stars") {
            need(3);
            // Unsigned arithmetic wraps, so the same seed gives the same sky on every run. Each
            // star takes three numbers from the sequence, for x, y and brightness; changing their
            // number or order moves the stars of existing pictures.
            unsigned s = unsigned(N(1)) * 2654435761u + 12345;
            // The band counts only when both Y0 and Y1 are given; otherwise the stars cover the
            // full height.
            int y0 = w.size() > 5 ? N(4) : 0, y1 = w.size() > 5 ? N(5) : im.h;
            for (int i = 0; i < N(2); ++i) {
                s = s * 1103515245u + 12345u;
                // The lowest bits of such a generator repeat after short periods, so they are
                // shifted away before the remainder is taken.
                int x = int((s >> 8) % unsigned(im.w));
                s = s * 1103515245u + 12345u;
                // An empty or reversed band would make the divisor zero or negative; max turns it
                // into one row, and the stars land on Y0.
                int y = y0 + int((s >> 8) % unsigned(std::max(1, y1 - y0)));
                s = s * 1103515245u + 12345u;
                // About one star in three is dimmed to 55% of its colour.
                im.set(x, y, (s >> 12) % 3 == 0 ? mix(C(3), 0, 0.45) : C(3));
            }
        } else if (op == "sprite") {
            need(3);
            // A picture enters pics only once it is finished, so a recipe can use neither itself
            // nor a later picture. The sprite's pixels already include its own xN, and SCALE
            // multiplies that again.
            auto it = a.pics.find(w[1]);
            if (it == a.pics.end()) fail(f, ln, "no picture " + w[1] + " defined before");
            blit(im, it->second.img, N(2), N(3), w.size() > 4 ? N(4) : 1, true);
        } else if (op == "text") {
            need(5);
            std::string s = cmds[k];
            // the text is everything after the fifth word
            std::size_t pos = 0;
            // Steps over "text", X, Y, SCALE and C in the raw line. Working on the line instead of
            // w keeps runs of blanks inside the text, which split_ws would lose.
            for (int i = 0; i < 5; ++i) {
                pos = s.find_first_not_of(" \t", pos);
                pos = s.find_first_of(" \t", pos);
            }
            s = s.substr(s.find_first_not_of(" \t", pos));
            int x = N(1), y = N(2), sc = N(3);
            unsigned col = C(4);
            for (const std::string& ch : utf8_chars(s)) {
                if (ch == " ") {
                    // A space needs no glyph picture and moves on by 4 units. Other characters
                    // advance by their own width plus one column: a glyph 5 wide at scale 2 moves
                    // x by 12.
                    x += 4 * sc;
                    continue;
                }
                auto it = a.pics.find("font_" + ch);
                if (it == a.pics.end()) fail(f, ln, "no glyph picture font_" + ch);
                blit(im, it->second.img, x, y, sc, true, true, col);
                x += (it->second.img.w + 1) * sc;
            }
        } else {
            fail(f, ln, "unknown drawing command " + op);
        }
    }
}

// Reads a file in one pass, with i as the next unread line; each branch below leaves it just after
// the block it consumed. Palette and pictures collect in a across files, so a source can use only
// what earlier lines or earlier files defined. Pixels are coloured at definition, so later palette
// changes do not touch finished pictures.
void read_file(Art& a, const std::string& f) {
    std::vector<std::string> L = read_lines(f);
    std::size_t i = 0;
    auto blank = [](const std::string& s) {
        return s.find_first_not_of(" \t") == std::string::npos;
    };
    while (i < L.size()) {
        int ln = int(i + 1);
        std::string head = strip_comment(L[i]);
        ++i;
        if (head.empty()) continue;
        std::vector<std::string> w = split_ws(head);
        if (w.empty()) continue;  // blanks only (a vertical tab, a form feed)
        if (w[0] == "palette") {
            for (; i < L.size() && !blank(L[i]); ++i) {
                // The first column is the palette character itself, so it is cut off before
                // comments are stripped; that lets '#' or a blank be one. The loop condition has
                // already ruled out an empty line, for which substr(1) would throw.
                std::vector<std::string> p = split_ws(strip_comment(L[i].substr(1)));
                if (L[i].empty() || p.empty()) fail(f, int(i + 1), "a palette line is: C RRGGBB");
                // A character given again replaces its earlier colour for the pictures that
                // follow.
                a.palette[L[i][0]] = parse_hex(p[0], f, int(i + 1));
            }
            continue;
        }
        // A bare "*" is short for "=*", so below this line the first character is the destination
        // mark and a second '*' means a recipe.
        std::string kind = w[0] == "*" ? "=*" : w[0];
        bool recipe = kind.size() == 2 && kind[1] == '*';
        char mark = kind[0];
        if (mark != '=' && mark != '@' && mark != '&' && mark != '%')
            fail(f, ln, "unexpected line: " + head);
        if (w.size() < 2) fail(f, ln, "a picture needs a name");
        std::string name = w[1];
        // a picture's name becomes a file of cg/ and a text in the built-in header: no
        // control byte, quote, backslash or folder separator, never "." or "..", and short
        // enough for a file name with its ".bmp"
        const bool plain = name != "." && name != ".." && name.size() <= 200 &&
                           std::none_of(name.begin(), name.end(), [](char c) {
                               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                                      c == '"' || c == '\\' || c == '/';
                           });
        if (!plain) fail(f, ln, "a picture's name is a plain file name: " + name);
        if (a.pics.count(name)) fail(f, ln, "picture " + name + " defined twice");
        Pic p;
        p.file = mark == '=' || mark == '&';
        p.builtin = mark == '@' || mark == '&';
        if (recipe) {
            if (w.size() < 4) fail(f, ln, "a recipe is: * NAME W H");
            // The lower limit matters as well as the upper: the stars command takes remainders by
            // the width.
            p.img.w = whole_number(w[2], 1, 1024, "a recipe's width", f, ln);
            p.img.h = whole_number(w[3], 1, 1024, "a recipe's height", f, ln);
            // Recipes start on a black canvas, and areas left black are transparent when the
            // picture is later used as a sprite.
            p.img.px.assign(std::size_t(p.img.w) * p.img.h, 0);
            std::vector<std::string> cmds;
            std::vector<int> lines;
            for (; i < L.size(); ++i) {
                // A line that begins with "text" keeps its '#', which may be part of the string to
                // draw; other commands lose their comments. On a blank line both searches return
                // npos, and the raw line is then skipped below.
                std::string c =
                    L[i].find("text") == L[i].find_first_not_of(" \t") ? L[i] : strip_comment(L[i]);
                std::size_t a0 = c.find_first_not_of(" \t");
                if (a0 == std::string::npos) continue;
                c = c.substr(a0);
                if (c == "end") break;
                cmds.push_back(c);
                lines.push_back(int(i + 1));
            }
            // The loop stops at "end" without stepping past it, so reaching L.size() can only mean
            // that it was never found.
            if (i == L.size()) fail(f, ln, "recipe " + name + " has no \"end\"");
            ++i;
            run_recipe(a, p.img, cmds, lines, f);
        } else {
            std::size_t k = 2;
            if (k < w.size() && w[k].size() > 1 && w[k][0] == 'x')
                p.scale = whole_number(w[k++].substr(1), 1, 32, "an enlargement", f, ln);
            if (k < w.size() && w[k] == ":") {
                if (k + 1 >= w.size()) fail(f, ln, "\":\" needs a base picture");
                auto it = a.pics.find(w[k + 1]);
                if (it == a.pics.end()) fail(f, ln, "no picture " + w[k + 1] + " defined before");
                if (it->second.rows.empty()) fail(f, ln, w[k + 1] + " is not a grid");
                p.rows = it->second.rows;
                // With no xN, or with x1, the variant takes the base's enlargement; another value
                // replaces it.
                if (p.scale == 1) p.scale = it->second.scale;
                std::map<char, char> swap;
                for (k += 2; k < w.size(); ++k) {
                    if (w[k] == "flip") {
                        // Acts at once on the copied rows, so a second "flip" undoes the first.
                        for (auto& r : p.rows) r = std::string(r.rbegin(), r.rend());
                    } else if (w[k].size() == 3 && w[k][1] == '=') {
                        // Swaps are only collected here and applied together after the loop, each
                        // character being changed at most once. "a=b b=a" therefore exchanges the
                        // two: "aab" becomes "bba". If a character is given twice, the last swap
                        // counts.
                        swap[w[k][0]] = w[k][2];
                    } else {
                        fail(f, ln, "unknown variant word " + w[k]);
                    }
                }
                for (auto& r : p.rows)
                    for (char& c : r)
                        if (swap.count(c)) c = swap[c];
            } else {
                if (k != w.size()) fail(f, ln, "unexpected words after the picture name");
                int first = int(i + 1);
                // Besides a blank line, a line starting with one of these marks ends the grid, so
                // no row can begin with them.
                for (; i < L.size() && !blank(L[i]) &&
                       std::string("=@&*#").find(L[i][0]) == std::string::npos;
                     ++i) {
                    // Trailing blanks are dropped before the widths are compared, so invisible
                    // ones do not upset the grid; a row cannot end in a blank pixel.
                    std::string r = L[i];
                    while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.pop_back();
                    p.rows.push_back(r);
                }
                if (p.rows.empty()) fail(f, ln, "picture " + name + " has no rows");
                (void)first;
            }
            // Variants pass through here too, so their characters take the palette as it is now,
            // which may differ from the one the base was drawn with.
            p.img = from_rows(a, p.rows, p.scale, f, ln + 1);
        }
        a.pics[name] = std::move(p);
        a.order.push_back(name);
    }
}

std::string bmp(const Image& im) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels need 15 bytes and get 16.
    int stride = (im.w * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header; the same value is written below
    // as the offset of the pixels.
    unsigned size = 54u + unsigned(stride) * unsigned(im.h);
    std::string b;
    b += "BM";
    put32(b, size);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, unsigned(im.w));
    put32(b, unsigned(im.h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, unsigned(stride) * unsigned(im.h));
    // Resolution in pixels per metre, across and down, equal to about 72 per inch.
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // A positive height in the header means the bottom row is stored first; each pixel goes out as
    // blue, green, red.
    for (int y = im.h - 1; y >= 0; --y) {
        for (int x = 0; x < im.w; ++x) {
            unsigned c = im.get(x, y);
            b += char(c & 0xFF);
            b += char((c >> 8) & 0xFF);
            b += char((c >> 16) & 0xFF);
        }
        for (int p = im.w * 3; p < stride; ++p) b += '\0';
    }
    return b;
}

// Computes the CRC bit by bit, without a table, over b from the given offset to its end.
std::uint32_t crc32(const std::string& b, std::size_t from) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < b.size(); ++i) {
        c ^= static_cast<unsigned char>(b[i]);
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void png_chunk(std::string& out, const char* type, const std::string& data) {
    put32be(out, unsigned(data.size()));
    // The checksum covers the type and the data but not the length, so its start is taken after
    // the length is written.
    std::size_t start = out.size();
    out += type;
    out += data;
    put32be(out, crc32(out, start));
}

// An RGBA PNG of the picture enlarged `scale` times, nearest neighbour, black transparent.
// The pixels are stored without compression (zlib's stored blocks): icons are small.
std::string png(const Image& im, int scale) {
    const int w = im.w * scale, h = im.h * scale;
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) {
            unsigned c = im.get(x / scale, y / scale);
            raw += char((c >> 16) & 0xFF);
            raw += char((c >> 8) & 0xFF);
            raw += char(c & 0xFF);
            // Only exact black becomes transparent; 0x000001 stays opaque.
            raw += char(c == 0 ? 0 : 0xFF);
        }
    }
    std::string z = "\x78\x01";
    // A stored block's length has 16 bits, hence pieces of at most 65535 bytes: 70000 bytes become
    // 65535 and 4465. The test for at == 0 makes sure at least one block is written.
    for (std::size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The byte is 1 on the last block and 0 on the others; the length follows, then its
        // complement, which decoders compare.
        z += char(at + n == raw.size() ? 1 : 0);
        put16(z, unsigned(n));
        put16(z, unsigned(~n & 0xFFFF));
        z.append(raw, at, n);
    }
    // Adler-32, which zlib requires after the blocks: taken over the raw bytes, not the stored
    // blocks, and written high byte first.
    std::uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    put32be(z, (s2 << 16) | s1);
    std::string ihdr;
    put32be(ihdr, unsigned(w));
    put32be(ihdr, unsigned(h));
    ihdr += "\x08\x06";  // 8 bits a channel, RGBA
    ihdr += std::string(3, '\0');
    std::string out = "\x89PNG\r\n\x1a\n";
    png_chunk(out, "IHDR", ihdr);
    png_chunk(out, "IDAT", z);
    png_chunk(out, "IEND", "");
    return out;
}

// Goes over the built-in pictures twice: first to write each one's pixel and colour arrays, then
// to write the table that points to them. The px_ and colours_ names must be formed alike in both
// passes, and likewise the stride.
std::string header(const Art& a) {
    std::string h =
        "// Generated by solberion-content from data/cg: the pictures built into the window.\n"
        "#pragma once\n#include <string_view>\n\nnamespace sol::art {\n\n"
        "struct Art {\n    const char* name;\n    int width, height;\n"
        "    // one byte a pixel, its colour's place in `colours`; row-major, top row first,\n"
        "    // each row `stride` bytes (a multiple of four): the window shows them as 8-bit\n"
        "    // images over this very data, a quarter of the memory of 32-bit pixels\n"
        "    int stride;\n    const unsigned char* pixels;\n"
        "    // the picture's colours, 0xFFRRGGBB (opaque), at most 256\n"
        "    const unsigned* colours;\n    int colour_count;\n\n"
        "    // The colour of the pixel at (x, y).\n"
        "    constexpr unsigned at(int x, int y) const { return colours[pixels[y * stride + x]]; "
        "}\n"
        "};\n\n"
        "namespace detail {\n";
    std::vector<std::string> names;
    for (const std::string& n : a.order) {
        const Pic& p = a.pics.at(n);
        if (!p.builtin) continue;
        names.push_back(n);
        // the colours in the order the pixels first show them
        std::vector<unsigned> colours;
        std::map<unsigned, int> place;
        for (unsigned c : p.img.px) {
            c = 0xFF000000u | (c & 0xFFFFFFu);
            // The size before the push is the index the new colour will get; emplace leaves a
            // known colour alone. Pixels red, blue, red give the places 0, 1, 0.
            if (place.emplace(c, int(colours.size())).second) colours.push_back(c);
        }
        // A pixel is stored as one byte, so places above 255 could not be written.
        if (colours.size() > 256)
            throw Failure("the built-in picture " + n + " has " + std::to_string(colours.size()) +
                          " colours: it may have at most 256");
        const int stride = (p.img.w + 3) / 4 * 4;
        h += "inline constexpr unsigned char px_" + n + "[] = {";
        char buf[16];
        int k = 0;
        for (int y = 0; y < p.img.h; ++y)
            for (int x = 0; x < stride; ++x) {
                if (k++ % 24 == 0) h += "\n    ";
                // The key must be built exactly as in the loop above, or at() would throw. Columns
                // past the width are padding up to the stride, filled with place 0, which exists
                // because a picture has at least one pixel.
                const int i =
                    x < p.img.w ? place.at(0xFF000000u | (p.img.get(x, y) & 0xFFFFFFu)) : 0;
                std::snprintf(buf, sizeof buf, "%d,", i);
                h += buf;
            }
        h += "\n};\ninline constexpr unsigned colours_" + n + "[] = {";
        for (std::size_t i = 0; i < colours.size(); ++i) {
            if (i % 8 == 0) h += "\n    ";
            std::snprintf(buf, sizeof buf, "0x%08X,", colours[i]);
            h += buf;
        }
        h += "\n};\n";
    }
    h += "inline constexpr Art all[] = {\n";
    for (const std::string& n : names) {
        const Pic& p = a.pics.at(n);
        h += "    {\"";
        h += n;
        h += "\", " + std::to_string(p.img.w);
        h += ", " + std::to_string(p.img.h);
        h += ", " + std::to_string((p.img.w + 3) / 4 * 4);
        h += ", px_" + n;
        h += ", colours_" + n;
        h += ", int(sizeof colours_" + n;
        h += " / sizeof(unsigned))},\n";
    }
    h += "};\n}  // namespace detail\n\n"
         "// The built-in picture of that name, or nullptr.\n"
         "inline const Art* find(std::string_view name) {\n"
         "    for (const Art& a : detail::all)\n"
         "        if (name == a.name) return &a;\n"
         "    return nullptr;\n}\n\n}  // namespace sol::art\n";
    return h;
}

}  // namespace

// All sources are read before anything is written, so a mistake in them leaves the outputs
// untouched. The limit on colours is checked later, in header(), when the BMP files are already
// there.
void build_art(const std::vector<std::string>& sources, const std::string& cg_dir,
               const std::string& header_path, const std::string& list_path) {
    Art a;
    for (const std::string& f : sources) read_file(a, f);
    std::string list;
    for (const std::string& n : a.order) {
        const Pic& p = a.pics.at(n);
        // Pictures whose names start with font_ or part_ get no BMP even when marked for it; they
        // still serve recipes and, if marked, the built-in header.
        if (!p.file || n.rfind("font_", 0) == 0 || n.rfind("part_", 0) == 0) continue;
        write_file(cg_dir + "/" + (n + ".bmp"), bmp(p.img));
        list += n;
        list += ".bmp\n";
    }
    write_file(header_path, header(a));
    // An empty list_path means that no list is wanted.
    if (!list_path.empty()) write_file(list_path, list);
}

void build_icon(const std::vector<std::string>& sources, const std::string& name,
                const std::string& out_dir, const std::vector<int>& sizes) {
    Art a;
    for (const std::string& f : sources) read_file(a, f);
    auto it = a.pics.find(name);
    if (it == a.pics.end()) throw Failure("no picture " + name + " in the sources");
    const Image& im = it->second.img;
    for (int size : sizes) {
        // Only whole enlargements of a square picture pass: a 16x16 one can become 48 (scale 3)
        // but not 40. Sizes are checked one by one, so icons before a refused size have already
        // been written.
        if (size % im.w != 0 || size % im.h != 0 || im.w != im.h)
            throw Failure(name + " (" + std::to_string(im.w) + "x" + std::to_string(im.h) +
                          ") cannot be enlarged to " + std::to_string(size) + " pixels");
        write_file(out_dir + "/" + std::to_string(size) + ".png", png(im, size / im.w));
    }
}

}  // namespace content
