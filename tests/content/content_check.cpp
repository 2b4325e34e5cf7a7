// The built game folder holds everything the game asks for, and every file loads:
// pictures large enough for the corner that is shown, sounds that are heard, tunes that
// are music files with notes, story scenes that run to their end, and tables that let
// every draw of the game finish.
#include <builtin_art.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/tables.h"
#include "core/window.h"
#include "io/reader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = GAME_DIR;
const fs::path kDat = kGame / "dat";
const fs::path kCg = kGame / "cg";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

unsigned le16(const std::string& b, std::size_t at) {
    return unsigned(static_cast<unsigned char>(b[at])) |
           unsigned(static_cast<unsigned char>(b[at + 1])) << 8;
}
unsigned le32(const std::string& b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}
unsigned be16(const std::string& b, std::size_t at) {
    return unsigned(static_cast<unsigned char>(b[at])) << 8 |
           unsigned(static_cast<unsigned char>(b[at + 1]));
}
unsigned be32(const std::string& b, std::size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}

// A decoded bitmap: width, height and top-down pixels 0xRRGGBB.
struct Bmp {
    int w = 0, h = 0;
    std::vector<unsigned> px;
    unsigned at(int x, int y) const { return px[std::size_t(y) * w + x]; }
};

// Reads a 24-bit uncompressed BMP with a BITMAPINFOHEADER; an empty string when it loads,
// else what is wrong.
std::string read_bmp(const fs::path& p, Bmp& out) {
    if (!fs::exists(p)) return "missing";
    std::string b = slurp(p);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return "not a BMP";
    unsigned off = le32(b, 10), hdr = le32(b, 14);
    int w = int(le32(b, 18)), h = int(le32(b, 22));
    unsigned planes = le16(b, 26), bpp = le16(b, 28), comp = le32(b, 30);
    if (hdr < 40) return "header smaller than BITMAPINFOHEADER";
    if (planes != 1 || bpp != 24 || comp != 0) return "not 24-bit uncompressed";
    bool bottom_up = h > 0;
    if (h < 0) h = -h;
    if (w <= 0 || h <= 0) return "empty picture";
    std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
    if (b.size() < off + stride * h) return "pixel data cut short";
    out.w = w;
    out.h = h;
    out.px.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        std::size_t row = off + stride * std::size_t(bottom_up ? h - 1 - y : y);
        for (int x = 0; x < w; ++x) {
            std::size_t q = row + std::size_t(x) * 3;
            out.px[std::size_t(y) * w + x] = unsigned(static_cast<unsigned char>(b[q + 2])) << 16 |
                                             unsigned(static_cast<unsigned char>(b[q + 1])) << 8 |
                                             unsigned(static_cast<unsigned char>(b[q]));
        }
    }
    return "";
}

// Distinct colours in the corner w x h that the game shows.
int corner_colours(const Bmp& b, int w, int h) {
    std::set<unsigned> c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.insert(b.at(x, y));
    return int(c.size());
}

// A PCM WAVE: "" when it is one and not silent, else what is wrong.
std::string check_wav(const fs::path& p) {
    if (!fs::exists(p)) return "missing";
    std::string b = slurp(p);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return "not RIFF WAVE";
    unsigned fmt = 0, channels = 0, bits = 0, rate = 0;
    std::size_t data = 0, data_len = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        std::size_t len = le32(b, at + 4);
        if (at + 8 + len > b.size()) return "chunk " + id + " runs past the end";
        if (id == "fmt ") {
            fmt = le16(b, at + 8);
            channels = le16(b, at + 10);
            rate = le32(b, at + 12);
            bits = le16(b, at + 22);
        } else if (id == "data") {
            data = at + 8;
            data_len = len;
        }
        at += 8 + len + (len & 1);
    }
    if (fmt != 1) return "not PCM";
    if (channels < 1 || rate < 8000 || (bits != 8 && bits != 16)) return "odd format";
    if (!data || data_len == 0) return "no samples";
    int peak = 0;
    if (bits == 16)
        for (std::size_t i = data; i + 1 < data + data_len; i += 2)
            peak = std::max(peak, std::abs(int(int16_t(le16(b, i)))));
    else
        for (std::size_t i = data; i < data + data_len; ++i)
            peak = std::max(peak, std::abs(int(static_cast<unsigned char>(b[i])) - 128) * 256);
    if (peak < 2000) return "silent (peak " + std::to_string(peak) + ")";
    double seconds = double(data_len) * 8 / bits / channels / rate;
    if (seconds > 5) return "longer than a short sound";
    return "";
}

// A Standard MIDI File: "" when every chunk parses and there are notes, else what is wrong.
std::string check_midi(const fs::path& p, int* notes_out = nullptr, double* seconds = nullptr,
                       long* spread = nullptr) {
    if (!fs::exists(p)) return "missing";
    std::string b = slurp(p);
    if (b.size() < 14 || b.compare(0, 4, "MThd") || be32(b, 4) != 6) return "no MThd header";
    unsigned format = be16(b, 8), tracks = be16(b, 10), division = be16(b, 12);
    if (format > 1) return "format " + std::to_string(format);
    if (division & 0x8000 || division == 0) return "not a tick division";
    std::size_t at = 14;
    int notes = 0;
    long last_tick = 0, first_end = -1;
    double tempo = 500000;
    for (unsigned t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || b.compare(at, 4, "MTrk"))
            return "track " + std::to_string(t) + " missing";
        std::size_t end = at + 8 + be32(b, at + 4);
        if (end > b.size()) return "track " + std::to_string(t) + " runs past the end";
        std::size_t i = at + 8;
        unsigned running = 0;
        long tick = 0;
        bool eot = false;
        auto vlq = [&](unsigned long& v) {
            v = 0;
            for (int k = 0; k < 4; ++k) {
                if (i >= end) return false;
                unsigned char c = static_cast<unsigned char>(b[i++]);
                v = v << 7 | (c & 0x7F);
                if (!(c & 0x80)) return true;
            }
            return false;
        };
        while (i < end && !eot) {
            unsigned long d = 0;
            if (!vlq(d)) return "bad delta time";
            tick += long(d);
            unsigned char s = static_cast<unsigned char>(b[i]);
            if (s == 0xFF) {
                if (i + 1 >= end) return "cut meta event";
                unsigned char type = static_cast<unsigned char>(b[i + 1]);
                i += 2;
                unsigned long len = 0;
                if (!vlq(len) || i + len > end) return "bad meta event";
                if (type == 0x51 && len == 3)
                    tempo = double(be16(b, i) << 8 | static_cast<unsigned char>(b[i + 2]));
                if (type == 0x2F) eot = true;
                i += len;
            } else if (s == 0xF0 || s == 0xF7) {
                ++i;
                unsigned long len = 0;
                if (!vlq(len) || i + len > end) return "bad sysex";
                i += len;
            } else {
                if (s & 0x80) {
                    running = s;
                    ++i;
                }
                if (!running) return "data byte without status";
                unsigned hi = running & 0xF0;
                std::size_t n = (hi == 0xC0 || hi == 0xD0) ? 1 : 2;
                if (i + n > end) return "cut channel event";
                if (hi == 0x90 && static_cast<unsigned char>(b[i + 1]) > 0) ++notes;
                i += n;
            }
        }
        if (!eot) return "track " + std::to_string(t) + " has no end";
        last_tick = std::max(last_tick, tick);
        if (t > 0) first_end = first_end < 0 ? tick : std::min(first_end, tick);
        at = end;
    }
    if (notes == 0) return "no notes";
    if (notes_out) *notes_out = notes;
    if (seconds) *seconds = double(last_tick) / division * tempo / 1e6;
    // How far apart the voices end, in quarter notes: voices that drift apart are a
    // mistake in the notation (a length carried into the wrong bar).
    if (spread) *spread = first_end < 0 ? 0 : (last_tick - first_end) / long(division);
    return "";
}

sol::Tables load() {
    sol::Tables t;
    sol::load_tables(t, kDat);
    return t;
}

// ---------------------------------------------------------------------------------------
// Pictures

struct PicNeed {
    std::string file;
    int w, h;  // the corner the game shows
};

std::vector<PicNeed> named_pictures() {
    std::vector<PicNeed> v;
    for (const char* n :
         {"boss0",   "boss1",   "boss2",   "boss3",   "boss4",    "combo10",  "combo20",
          "combo30", "combo40", "combo50", "combo60", "combo200", "combo500", "combo998",
          "ufo",     "ufo2",    "trap",    "trap2",   "trap5",    "box",      "jirai",
          "shop",    "sensi",   "otosi",   "otosi2",  "drug",     "drug2",    "drug3",
          "drug4",   "drug5",   "noroi",   "noroi2",  "hitokui",  "money",    "money2",
          "nou",     "nou2",    "die",     "box_e",   "box_e2",   "akuma"})
        v.push_back({std::string(n) + ".bmp", 10, 10});
    v.push_back({"title_a.bmp", 208, 125});
    v.push_back({"title_b.bmp", 208, 125});
    return v;
}

TEST(ContentPictures, EveryNamedPictureLoadsAndShowsSomething) {
    for (const PicNeed& n : named_pictures()) {
        Bmp b;
        std::string err = read_bmp(kCg / n.file, b);
        EXPECT_EQ(err, "") << n.file;
        if (!err.empty()) continue;
        EXPECT_GE(b.w, n.w) << n.file;
        EXPECT_GE(b.h, n.h) << n.file;
        EXPECT_GE(corner_colours(b, n.w, n.h), 2)
            << n.file << ": the shown corner is one flat colour";
    }
}

TEST(ContentPictures, EveryNamedEnemyHasItsPicture) {
    sol::Tables t = load();
    int named = 0;
    for (int k = 0; k < 100; ++k) {
        if (t.enemy_names[k].empty()) continue;
        ++named;
        Bmp b;
        std::string f = "e" + std::to_string(k) + ".bmp";
        ASSERT_EQ(read_bmp(kCg / f, b), "") << f << " (" << t.enemy_names[k] << ")";
        EXPECT_GE(b.w, 10) << f;
        EXPECT_GE(b.h, 10) << f;
        EXPECT_GE(corner_colours(b, 10, 10), 2) << f;
    }
    EXPECT_EQ(named, 100);
}

// The enemy's name and level are written in magenta over the top left of its picture: the
// pixels of the picture under those two lines stay dark enough to read them.
TEST(ContentPictures, EveryEnemyPictureIsDarkUnderTheName) {
    const sol::ControlRow& name = *sol::control_row("e_state_l");
    const int scale = 12;  // a 10 x 10 picture fills the 120 x 120 picture area
    const int cols = (name.place.width + scale - 1) / scale;
    const int rows = (2 * name.font.px + scale - 1) / scale;  // the name and the level
    std::vector<std::string> files;
    files.reserve(119);
    for (int k = 0; k < 100; ++k) files.push_back("e" + std::to_string(k) + ".bmp");
    for (const char* n : {"boss0", "boss1", "boss2", "boss3", "boss4", "combo10", "combo20",
                          "combo30", "combo40", "combo50", "combo60", "combo200", "combo500",
                          "combo998", "ufo", "ufo2", "box_e", "box_e2", "akuma"})
        files.push_back(std::string(n) + ".bmp");
    for (const std::string& f : files) {
        Bmp b;
        ASSERT_EQ(read_bmp(kCg / f, b), "") << f;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                const unsigned c = b.at(x, y);
                const unsigned luma =
                    (299 * (c >> 16) + 587 * (c >> 8 & 0xFF) + 114 * (c & 0xFF)) / 1000;
                EXPECT_LE(luma, 72u) << f << " at " << x << "," << y;
            }
    }
}

// The colours a built-in picture's pixels show.
std::set<unsigned> pixel_colours(const sol::art::Art& a) {
    std::set<unsigned> colours;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) colours.insert(a.at(x, y));
    return colours;
}

TEST(ContentPictures, BuiltInPicturesOfTheWindow) {
    struct Need {
        const char* name;
        int w, h;
    };
    const Need needs[] = {
        {"house_cg", 10, 10}, {"house_cg2", 10, 10}, {"house_cg3", 10, 10}, {"muhou_cg", 10, 10},
        {"ten_cg", 10, 10},   {"ten_cg2", 10, 10},   {"ten_cg3", 10, 10},   {"numa", 10, 10},
        {"numa2", 10, 10},    {"numa3", 10, 10},     {"hatake_cg", 10, 10}, {"hatake_cg2", 10, 10},
        {"haka_cg", 10, 10},  {"haka_cg2", 10, 10},  {"h_cg", 9, 8},        {"op1", 208, 125},
        {"op2", 208, 125},    {"BitBtn2", 16, 16},   {"BitBtn3", 16, 16},   {"BitBtn5", 16, 16}};
    for (const Need& n : needs) {
        const sol::art::Art* a = sol::art::find(n.name);
        ASSERT_NE(a, nullptr) << n.name;
        EXPECT_EQ(a->width, n.w) << n.name;
        EXPECT_EQ(a->height, n.h) << n.name;
        EXPECT_GE(pixel_colours(*a).size(), 2u) << n.name;
    }
    EXPECT_EQ(sol::art::find("no_such_picture"), nullptr);
    // The heart is pink, RGB 200,122,148, on black, and nothing else.
    const sol::art::Art* h = sol::art::find("h_cg");
    EXPECT_EQ(pixel_colours(*h), (std::set<unsigned>{0xFF000000, 0xFFC87A94}));
}

// ---------------------------------------------------------------------------------------
// Sounds and music

const char* const kSounds[] = {"1",      "boss",   "but",    "buy",    "die",   "dragon", "drug",
                               "drug2",  "enemy",  "ex",     "gii",    "gold",  "hakken", "vadok",
                               "katan",  "key",    "lv",     "lvup",   "magic", "miss",   "next",
                               "noroi",  "nou",    "pass",   "sleep",  "start", "sword",  "sword2",
                               "sword3", "sword4", "sword5", "taberu", "trap",  "win"};

TEST(ContentSounds, EverySoundIsAudiblePcm) {
    for (const char* s : kSounds) {
        std::string f = std::string(s) + ".wav";
        EXPECT_EQ(check_wav(kDat / f), "") << f;
    }
}

TEST(ContentMusic, EveryTuneIsAMidiFileWithNotes) {
    // The tunes the game names, and every other tune of dat/ (those the scenes ask for).
    std::set<std::string> tunes = {"mar00",       "op2", "ending", "r01", "lilias",
                                   "lilias_song", "ame", "i",      "sa"};
    for (const auto& e : fs::directory_iterator(kDat))
        if (e.path().extension() == ".mid") tunes.insert(e.path().stem().string());
    for (const std::string& m : tunes) {
        std::string f = m + ".mid";
        int notes = 0;
        double seconds = 0;
        long spread = 0;
        EXPECT_EQ(check_midi(kDat / f, &notes, &seconds, &spread), "") << f;
        EXPECT_LE(spread, 4) << f << ": the voices end " << spread << " beats apart";
        EXPECT_GE(notes, 50) << f;
        EXPECT_GE(seconds, 20) << f;
        EXPECT_LE(seconds, 90) << f;
    }
}

// ---------------------------------------------------------------------------------------
// Story scenes

struct Pair {
    std::string cmd, arg;
};

// The width of a text in CP932 bytes: ASCII and half-width katakana take one, the rest two.
int cp932_width(const std::string& utf8) {
    int w = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        unsigned cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        w += (cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F)) ? 1 : 2;
        i += n;
    }
    return w;
}

// The English tables and scenes, under the Japanese file names.
const fs::path kEnglish = kDat / "en";

std::vector<Pair> read_scene(int n, const fs::path& dat = kDat) {
    const std::string name = "story" + std::to_string(n) + ".dat";
    sol::Reader r = sol::Reader::open(dat / name, (dat == kDat ? "dat/" : "dat/en/") + name);
    std::vector<Pair> pairs(513);
    for (Pair& p : pairs) {
        p.cmd = r.text();
        p.arg = r.text();
    }
    return pairs;
}

// Scene n of the folder `dat` runs to its end, and shows and plays only what is there.
void check_scene(int n, const fs::path& dat) {
    std::vector<Pair> pairs = read_scene(n, dat);
    bool face_shown = false, background = false, music = false;
    std::set<std::string> faces;
    int texts = 0;
    std::string last;
    std::size_t i = 0;
    for (; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        if (p.cmd == "end" || p.cmd == "clear") {
            last = p.cmd;
            break;
        }
        if (p.cmd == "hai") {
            Bmp b;
            ASSERT_EQ(read_bmp(kCg / p.arg, b), "") << "scene " << n << ": background " << p.arg;
            EXPECT_GE(b.w, 60) << p.arg;
            EXPECT_GE(b.h, 50) << p.arg;
            EXPECT_GE(corner_colours(b, 60, 50), 2) << p.arg;
            background = true;
        } else if (p.cmd == "mid") {
            EXPECT_EQ(check_midi(kDat / p.arg), "") << "scene " << n << ": music " << p.arg;
            music = true;
        } else {
            if (!p.cmd.empty()) {
                Bmp b;
                ASSERT_EQ(read_bmp(kCg / p.cmd, b), "") << "scene " << n << ": face " << p.cmd;
                EXPECT_GE(b.w, 64) << p.cmd;
                EXPECT_GE(b.h, 64) << p.cmd;
                face_shown = true;
                faces.insert(p.cmd);
            } else {
                EXPECT_TRUE(face_shown)
                    << "scene " << n << " pair " << i << ": text before any face";
            }
            EXPECT_FALSE(p.arg.empty()) << "scene " << n << " pair " << i << ": empty text";
            // The story window's text box holds about four lines of fifteen characters.
            EXPECT_LE(cp932_width(p.arg), 112) << "scene " << n << " pair " << i << ": too long";
            ++texts;
        }
    }
    ASSERT_LT(i, pairs.size()) << "scene " << n << " never reaches \"end\" or \"clear\"";
    EXPECT_EQ(last, n == sol::kScenes ? "clear" : "end") << "scene " << n;
    EXPECT_TRUE(background) << "scene " << n;
    EXPECT_TRUE(music) << "scene " << n;
    // A scene is a conversation: two faces at least, and enough lines to be read as one.
    EXPECT_GE(faces.size(), 2u) << "scene " << n;
    EXPECT_GE(texts, 8) << "scene " << n;
    EXPECT_LE(texts, 20) << "scene " << n;
    for (++i; i < pairs.size(); ++i)
        EXPECT_TRUE(pairs[i].cmd.empty() && pairs[i].arg.empty())
            << "scene " << n << ": pair " << i << " after the end";
}

class ContentStory : public ::testing::TestWithParam<int> {};

TEST_P(ContentStory, SceneRunsToItsEndWithEverythingItNames) {
    check_scene(GetParam(), kDat);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContentStory, ::testing::Range(1, sol::kScenes + 1));

// ---------------------------------------------------------------------------------------
// The English scenes and tables: display texts only, beside the Japanese ones, which the
// rules, the save and the ranking file read.

// The advance of each printable ASCII character, space to tilde, in the game's font (IPA P
// Gothic, which the game puts in place of "ＭＳ Ｐゴシック"), in thousandths of the pixel
// size, rounded up; bold is drawn over the same advances. Any other character counts as a
// full square, as wide as a kanji.
constexpr int kAdvance[95] = {
    270, 298, 338, 630, 630, 850, 695, 193, 333, 333, 371, 630, 264, 358, 264, 500, 630, 630, 630,
    630, 630, 630, 630, 630, 630, 630, 320, 320, 630, 630, 630, 551, 894, 637, 659, 725, 757, 595,
    572, 753, 750, 289, 380, 646, 526, 902, 760, 797, 621, 797, 648, 585, 599, 747, 637, 928, 686,
    619, 642, 300, 630, 300, 500, 500, 500, 550, 624, 544, 624, 569, 306, 556, 607, 270, 270, 518,
    270, 871, 604, 604, 621, 622, 371, 462, 346, 604, 486, 752, 489, 492, 473, 329, 200, 329, 500,
};

// How wide a text is drawn at a font of `px` pixels.
double text_width(const std::string& utf8, int px) {
    long units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        units += c >= 32 && c < 127 ? kAdvance[c - 32] : 1000;
        i += n;
    }
    return double(units) * px / 1000;
}

// How many lines a label `width` pixels wide takes for a text, breaking between words as
// the label does (a word wider than the label is broken where it overflows).
int wrapped_lines(const std::string& text, int px, double width) {
    const double space = text_width(" ", px);
    int lines = 1;
    double at = 0;
    bool first = true;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        double ww = text_width(w, px);
        if (!first && at + space + ww <= width) {
            at += space + ww;
        } else {
            if (!first) ++lines;
            at = ww;
        }
        first = false;
        for (; at > width; at -= width) ++lines;
    }
    return lines;
}

// Whether a translated text holds only what the width table knows: printable ASCII, and
// the note of the song.
bool plain_text(const std::string& s, bool notes = false) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c < 127) continue;
        if (notes && s.compare(i, 3, "♪") == 0) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

class ContentStoryEnglish : public ::testing::TestWithParam<int> {};

TEST_P(ContentStoryEnglish, SceneRunsToItsEndWithEverythingItNames) {
    check_scene(GetParam(), kEnglish);
}

TEST_P(ContentStoryEnglish, PairsLineForLineWithTheJapaneseScene) {
    const int n = GetParam();
    const std::vector<Pair> ja = read_scene(n), en = read_scene(n, kEnglish);
    for (std::size_t i = 0; i < ja.size(); ++i) {
        EXPECT_EQ(en[i].cmd, ja[i].cmd) << "scene " << n << " pair " << i;
        const std::string& c = ja[i].cmd;
        if (c == "hai" || c == "mid" || c == "end" || c == "clear") {
            EXPECT_EQ(en[i].arg, ja[i].arg) << "scene " << n << " pair " << i;
        } else {
            EXPECT_EQ(en[i].arg.empty(), ja[i].arg.empty()) << "scene " << n << " pair " << i;
        }
    }
}

// English breaks between words, and the text box is the Japanese one: 301 pixels wide with
// five lines of the 19-pixel font, of which the OK button covers the last two at their
// right. Every line keeps to three, with room to spare for the font's own rounding.
TEST_P(ContentStoryEnglish, EveryLineFitsThreeLinesOfTheTextBox) {
    const int n = GetParam();
    const sol::ControlRow& box = *sol::control_row("story.moji_l");
    const sol::ControlRow& ok = *sol::control_row("story.ok_b");
    const int px = box.font.px;
    const int free_lines = (ok.place.top - box.place.top) / px;  // the lines above OK
    ASSERT_EQ(free_lines, 3);
    for (const Pair& p : read_scene(n, kEnglish)) {
        const std::string& c = p.cmd;
        if (c == "hai" || c == "mid" || c == "end" || c == "clear" || p.arg.empty()) continue;
        EXPECT_TRUE(plain_text(p.arg, true)) << "scene " << n << ": " << p.arg;
        EXPECT_LE(wrapped_lines(p.arg, px, box.place.width * 0.98), free_lines)
            << "scene " << n << ": " << p.arg;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContentStoryEnglish, ::testing::Range(1, sol::kScenes + 1));

// dat/en/ holds an English twin of every table and scene of dat/, and nothing else.
TEST(ContentStoryEnglishFiles, EveryTableAndSceneHasItsTwin) {
    std::set<std::string> texts, english;
    for (const auto& e : fs::directory_iterator(kDat))
        if (e.path().extension() == ".dat" && e.path().filename() != "my.dat")
            texts.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(kEnglish))
        english.insert(e.path().filename().string());
    EXPECT_EQ(english, texts);
    std::set<std::string> expected;
    for (const sol::TableFile& f : sol::kTableFiles) expected.insert(f.file);
    for (int n = 1; n <= sol::kScenes; ++n) expected.insert("story" + std::to_string(n) + ".dat");
    EXPECT_EQ(texts, expected);
}

TEST(ContentStoryPlaces, EverySceneHasABackgroundOfItsOwn) {
    std::map<std::string, int> first_scene;
    for (int n = 1; n <= sol::kScenes; ++n)
        for (const Pair& p : read_scene(n))
            if (p.cmd == "hai") {
                auto [at, fresh] = first_scene.emplace(p.arg, n);
                EXPECT_TRUE(fresh || at->second == n)
                    << p.arg << " in scene " << at->second << " and scene " << n;
            }
}

TEST(ContentStoryFiles, TextFilesAreCp932WithCrLf) {
    std::vector<std::string> files = {"name.dat",  "yado.dat",  "syogo.dat", "sp.dat",  "ken.dat",
                                      "magic.dat", "staff.dat", "job.dat",   "item.dat"};
    for (int n = 1; n <= sol::kScenes; ++n) files.push_back("story" + std::to_string(n) + ".dat");
    for (std::size_t i = 0, japanese = files.size(); i < japanese; ++i)
        files.push_back("en/" + files[i]);
    for (const std::string& f : files) {
        std::string b = slurp(kDat / f);
        ASSERT_FALSE(b.empty()) << f;
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (b[i] == '\n') {
                ASSERT_TRUE(i > 0 && b[i - 1] == '\r') << f << ": a bare LF at byte " << i;
            }
        }
        EXPECT_EQ(b.substr(b.size() - 2), "\r\n") << f;
        // No UTF-8 lead-in and no bytes a CP932 file cannot start a character with.
        EXPECT_NE(b.substr(0, 3), "\xEF\xBB\xBF") << f;
    }
}

TEST(ContentStoryFiles, TextsReadBackAsWritten) {
    // A character whose CP932 form reads back as another one (〜 becomes ～) would make the
    // game show something other than what was written.
    std::vector<std::string> sources = {"tables/name",  "tables/yado", "tables/syogo",
                                        "tables/sp",    "tables/ken",  "tables/magic",
                                        "tables/staff", "tables/job"};
    for (int n = 1; n <= sol::kScenes; ++n) sources.push_back("story/story" + std::to_string(n));
    // the English ones, in en/ beside them and in dat/en/
    for (std::size_t i = 0, japanese = sources.size(); i < japanese; ++i)
        sources.push_back(fs::path(sources[i]).parent_path().string() + "/en/" +
                          fs::path(sources[i]).filename().string());
    for (const std::string& s : sources) {
        std::string src = slurp(fs::path(DATA_DIR) / (s + ".txt"));
        const bool english = s.find("/en/") != std::string::npos;
        std::string name = (english ? "en/" : "") + fs::path(s).filename().string() + ".dat";
        sol::Reader r = sol::Reader::open(kDat / name, "dat/" + name);
        // the enemy names carry their index ("12 | スケルトン"), and have comment lines
        const bool indexed = fs::path(s).filename() == "name";
        std::istringstream in(src);
        std::string line;
        int ln = 0;
        while (std::getline(in, line)) {
            ++ln;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (indexed) {
                if (line.empty() || line[0] == '#') continue;
                line.erase(0, line.find(" | ") + 3);
            }
            EXPECT_EQ(r.text(), line) << s << ".txt:" << ln;
        }
        EXPECT_TRUE(r.at_end()) << name << " has more lines than " << s << ".txt";
    }
}

// ---------------------------------------------------------------------------------------
// Tables

TEST(ContentTables, MeetEveryNeedOfTheDraws) {
    sol::Tables t = load();
    EXPECT_EQ(sol::check_tables(t), std::vector<std::string>{});
}

TEST(ContentTables, NamesAndRanks) {
    sol::Tables t = load();
    for (int k = 0; k < 100; ++k) EXPECT_FALSE(t.enemy_names[k].empty()) << "enemy " << k;
    for (int k = 0; k < 70; ++k) EXPECT_FALSE(t.random_names[k].empty()) << "hero name " << k;
    for (int k = 2; k <= 8; ++k) EXPECT_FALSE(t.inn_names[k].empty()) << "inn " << k;
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(t.sword_names[k].empty()) << "sword rank " << k;
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(t.magic_names[k].empty()) << "magic rank " << k;
    int ranks = 0;
    while (ranks < sol::kTable && !t.rank_names[ranks].empty()) ++ranks;
    EXPECT_GE(ranks, 100);
    std::set<std::string> distinct(t.rank_names.begin(), t.rank_names.begin() + ranks);
    EXPECT_EQ(int(distinct.size()), ranks) << "rank words repeat";
    int staff_end = -1;
    for (int k = 0; k < sol::kTable && staff_end < 0; ++k)
        if (t.staff_lines[k] == "end") staff_end = k;
    EXPECT_GT(staff_end, 5);
}

TEST(ContentTables, JobsAreTheTwentyEightJobs) {
    const char* const jobs[28] = {
        "農夫",       "ナイト",       "シスター",     "盗賊",     "拳法家",       "ウィザードリィ",
        "野生児",     "アーサー",     "エンジェル",   "影",       "拳を極めし者", "ﾈｸﾛﾏﾝｻｰ",
        "ＴＯＲＡ",   "ソルベリオン", "ハンター",     "暗黒剣士", "死神",         "シド",
        "VOMACT",     "侍",           "従者",         "山師",     "山姥",         "悪魔",
        "Ｍ法継承者", "鬼",           "＜レイディ＞", "コギャル"};
    sol::Tables t = load();
    for (int k = 0; k < 28; ++k) EXPECT_EQ(t.job_names[k], jobs[k]) << "job " << k;
}

TEST(ContentTables, ItemsCoverEveryKindWithUniqueNames) {
    sol::Tables t = load();
    std::map<std::string, int> seen;
    std::set<int> kinds;
    int named = 0;
    for (int i = 0; i < 512; ++i) {
        const sol::TItem& it = t.item_table[i];
        if (it.name.empty()) continue;
        ++named;
        EXPECT_TRUE(seen.emplace(it.name, i).second)
            << it.name << " at " << i << " and " << seen[it.name];
        EXPECT_FALSE(it.about.empty()) << it.name;
        kinds.insert(it.kind);
        // Values that make sense for the behaviour of the kind.
        if (it.kind == 2 || it.kind == 6 || it.kind == 7 || (it.kind >= 10 && it.kind <= 17) ||
            it.kind == 54) {
            EXPECT_GT(it.value, 0) << it.name;
        }
    }
    EXPECT_GE(named, 150);
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 51, 52, 53, 54})
        EXPECT_TRUE(kinds.count(k)) << "no item of kind " << k;
    auto any_in = [&](int lo, int hi) {
        for (int k : kinds)
            if (k >= lo && k <= hi) return true;
        return false;
    };
    EXPECT_TRUE(any_in(100, 199));
    EXPECT_TRUE(any_in(200, 299));
    EXPECT_TRUE(any_in(300, 399));
    EXPECT_TRUE(any_in(400, 499));
    bool bad_food = false;
    for (int i = 0; i < 512; ++i)
        bad_food = bad_food || (t.item_table[i].kind == 0 && t.item_table[i].value < 0);
    EXPECT_TRUE(bad_food) << "no spoiled food";
}

// Saves count items by index and enemies are named by their kind: a line inserted into a
// table must never move a record. These are the indices the game has always had.
TEST(ContentTables, EveryItemAndEnemyKeepsItsIndex) {
    // the index of a row's first name, and the names from there on, separated by "/"
    struct Row {
        std::size_t first;
        std::string names;
    };
    const Row enemies[] = {
        {0, "スライム/おおガラス/ドブネズミ/ゴブリン/しびれダケ"},
        {5, "見習い魔導士/コボルト/のら狼/死神の使い/封じの妖精"},
        {10, "沈黙の魔女/吸血コウモリ/スケルトン/くさった死体/呪縛の亡霊"},
        {15, "封印僧/大鎌の死神/オーク/キラービー/影縛り"},
        {20, "魔封じの司祭/ヴァンパイア/リザードマン/大サソリ/マンドラゴラ"},
        {25, "ストーンゴーレム/ハーピー/ミノタウロス/ブルースライム/夜盗"},
        {30, "ガーゴイル/トロール/ウィスプ/マミー/ワーウルフ"},
        {35, "オーガ/大蛇/ダークエルフ/サイクロプス/キマイラ"},
        {40, "ナイトスライム/ヤミガラス/ジャイアントラット/ゴブリンロード/毒ダケ"},
        {45, "闇の魔導士/コボルトチーフ/月夜の狼/骸骨剣士/グール"},
        {50, "さまよう鎧/フクロウ男爵/夜グモ/カボチャおばけ/ドラゴンパピー"},
        {55, "アイアンゴーレム/メタルスライム/ブラッドビー/サラマンダー/アイスリザード"},
        {60, "ダークナイト/デスサソリ/人食い草/魔界の門番/ナイトメア"},
        {65, "ベヒーモス/リッチ/デュラハン/バンシー/バジリスク"},
        {70, "メデューサ/夜叉/紅蓮の魔人/氷の魔人/雷の魔人"},
        {75, "ワイバーン/シーサーペント/クラーケン/ヒドラ/グリフォン"},
        {80, "キングスライム/魔王の影/黒曜の騎士/堕天使/月喰い"},
        {85, "星喰い/番犬ガルム/ケルベロス/アークデーモン/蝿の王"},
        {90, "夜のしもべ/闇のしもべ/黒炎竜/骨竜/虚無の目"},
        {95, "夜魔/魂喰らい/終わりの騎士/深淵の者/月の亡者"},
    };
    const Row items[] = {
        {0, "パン/おにぎり/干し肉/チーズ/りんご"},
        {5, "焼き魚/山菜スープ/携帯食料/月見だんご/夜市の串焼き"},
        {10, "堅焼きビスケット/はちみつ/くるみ/焼きいも/木の実のパイ"},
        {15, "夜食のうどん/腐ったパン/あやしいキノコ/毒リンゴ/薬草"},
        {20, "上薬草/ドクダミ茶/回復の小瓶/命の水/万能薬草"},
        {25, "仙人の丹薬/傷薬/にがい煎じ薬/魔法の木の実/星のしずく"},
        {30, "月の雫/魔力の小瓶/魔女の秘薬/聖なる塩/解呪の鈴"},
        {35, "目覚めの香/畑の種/月見草の種/不思議な種/じょうろの水"},
        {40, "清らかな湧き水/知恵の書/古文書/賢者の日記/夢見の枕"},
        {45, "帰り道の羽/逆風の羽/戻りの札/命の木の実/大樹の実"},
        {50, "魔力の木の実/星の実/力の実/剛力の実/守りの実"},
        {55, "鉄皮の実/小判/金のなる実/転生の欠片/転生の結晶"},
        {60, "銅の勲章/金の勲章/胃袋の実/大食いの実/投げナイフ"},
        {65, "火炎瓶/雷の札/吸血の牙/生命吸収の札/呪いの人形"},
        {70, "黒い呪符/小さな爆弾/聖なる爆弾/隕石のかけら/竜の火薬"},
        {75, "夜明けの光球/夜光石/古い銀貨/星の砂/月のかけら"},
        {80, "旅人の日誌/壊れた羅針盤/黒猫のすず/夜鳴き鳥の羽/錆びた鍵"},
        {85, "ガラスの靴/魔女のほうき/竜のうろこ/火の鳥の羽/巨神の歯車"},
        {90, "王女の髪飾り/夜の地図/七色の貝殻/銀の燭台/黄金のサイコロ"},
        {95, "砂時計/眠り羊のぬいぐるみ/オルゴール/妖精のびん/琥珀の虫"},
        {100, "骸骨の指輪/聖者の数珠/鬼の角/天使の輪/悪魔のしっぽ"},
        {105, "影の糸/呪われた王冠/幸運の四つ葉/夢のかけら/古代の金貨"},
        {110, "水晶玉/風見鶏/流れ星の尾/夜明けの鐘/銀狼の毛皮"},
        {115, "魔王の手紙/騎士の盾/伝説の兜/天秤/謎の仮面"},
        {120, "黒曜石の短剣/星見の望遠鏡/古びたランタン/迷子の手袋/夜の花束"},
        {125, "月うさぎの置物/銀の笛/狼の牙の首飾り/旅の思い出/幻の月長石"},
        {130, "幻の竜玉/幻の聖杯/幻の羽衣/幻の鏡/幻の竪琴"},
        {135, "幻の宝冠/幻の魔導書/幻の星図/幻の涙/幻の夜想曲"},
        {140, "超幻の夜明け石/超幻の時計/超幻の竜の心臓/超幻の巨神の核/超幻の騎士の誓い"},
        {145, "超幻の銀河/超幻の海神の槍/超幻の契約書/超幻の賢者の石/狂の黒い太陽"},
        {150, "狂の笑う月/狂の無限の階段/狂のメフィストの瞳/狂のファウストの影/狂の夜そのもの"},
    };
    auto check = [](const Row* rows, std::size_t n, auto&& name_at, const char* what) {
        std::size_t next = 0;
        for (std::size_t r = 0; r < n; ++r) {
            EXPECT_EQ(rows[r].first, next);
            std::istringstream in(rows[r].names);
            for (std::string name; std::getline(in, name, '/'); ++next)
                EXPECT_EQ(name_at(next), name) << what << " " << next;
        }
        return next;
    };
    sol::Tables t = load();
    EXPECT_EQ(
        check(
            enemies, std::size(enemies), [&](std::size_t k) { return t.enemy_names[k]; }, "enemy"),
        100u);
    const std::size_t named = check(
        items, std::size(items), [&](std::size_t i) { return t.item_table[i].name; }, "item");
    for (std::size_t i = named; i < t.item_table.size(); ++i)
        EXPECT_EQ(t.item_table[i].name, "") << "item " << i;
}

// The English tables load with the game's own reader and can run every draw; they hold an
// entry exactly where the Japanese tables do, and the items keep every kind and value.
TEST(ContentTablesEnglish, SameRowsAndNumbersAsTheJapanese) {
    const sol::Tables ja = load();
    sol::Tables en;
    sol::load_tables(en, kEnglish);
    EXPECT_EQ(sol::check_tables(en), std::vector<std::string>{});
    for (const sol::TextTableName& t : sol::kTextTables)
        for (int k = 0; k < sol::kTable; ++k) {
            const std::string &j = (ja.*t.table)[k], &e = (en.*t.table)[k];
            EXPECT_EQ(e.empty(), j.empty()) << t.name << " " << k << ": " << e;
            if (j == "end" || e == "end") {
                EXPECT_EQ(e, j) << t.name << " " << k;
            }
            EXPECT_TRUE(plain_text(e)) << t.name << " " << k << ": " << e;
        }
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < ja.item_table.size(); ++i) {
        const sol::TItem &j = ja.item_table[i], &e = en.item_table[i];
        EXPECT_EQ(e.name.empty(), j.name.empty()) << "item " << i << ": " << e.name;
        EXPECT_EQ(e.about.empty(), j.about.empty()) << "item " << i << ": " << e.about;
        EXPECT_EQ(e.kind, j.kind) << "item " << i << " " << e.name;
        EXPECT_EQ(e.value, j.value) << "item " << i << " " << e.name;
        EXPECT_TRUE(plain_text(e.name) && plain_text(e.about)) << "item " << i;
        // a pick in the item list finds its record by the name
        if (i < 512 && !e.name.empty()) {
            EXPECT_TRUE(seen.emplace(e.name, int(i)).second)
                << e.name << " at " << i << " and " << seen[e.name];
        }
    }
    int ranks = 0;
    while (ranks < sol::kTable && !en.rank_names[ranks].empty()) ++ranks;
    std::set<std::string> distinct(en.rank_names.begin(), en.rank_names.begin() + ranks);
    EXPECT_EQ(int(distinct.size()), ranks) << "rank words repeat";
}

// Every English name fits where the game shows it, on one line as the Japanese ones do,
// with a few pixels to spare for the font's rounding and a button's frame.
TEST(ContentTablesEnglish, NamesFitWhereTheyAreShown) {
    sol::Tables en;
    sol::load_tables(en, kEnglish);
    struct Place {
        const char* what;
        const sol::TextTable* table;
        int first, last;
        const char* control;
        std::string before, after;  // what the game writes around the entry
        int spare;                  // pixels kept free of the control's width
    };
    const Place places[] = {
        // the enemy's name over its picture, with its level on the line below
        {"enemy name", &en.enemy_names, 0, 99, "e_state_l", "", "", 3},
        {"inn name", &en.inn_names, 2, 8, "state_l", " ", "", 3},
        {"job name", &en.job_names, 0, 27, "state_l", "JOB:", " Lv:M", 3},
        // and the job's button in the rebirth box
        {"job name", &en.job_names, 0, 27, "Button2", "", "", 8},
        {"rank word", &en.rank_names, 0, 109, "rank_l", "999999999 pts, Rank: ", "", 3},
        {"sword", &en.sword_names, 0, 19, "ken_b", "", "", 14},
        {"magic", &en.magic_names, 0, 9, "magic_b", "", "(MP-2)", 14},
    };
    for (const Place& p : places) {
        const sol::ControlRow& c = *sol::control_row(p.control);
        for (int k = p.first; k <= p.last; ++k) {
            const std::string text = p.before + (*p.table)[std::size_t(k)] + p.after;
            EXPECT_LE(text_width(text, c.font.px), c.place.width - p.spare)
                << p.what << " " << k << " in " << p.control << ": " << text;
        }
    }
    // a row of the item list, its text two pixels in
    const sol::ControlRow& list = *sol::control_row("list_l");
    for (int i = 0; i < 512; ++i)
        EXPECT_LE(text_width(en.item_table[i].name, list.font.px), list.place.width - 5)
            << "item " << i << ": " << en.item_table[i].name;
    // the staff roll, drawn 16 pixels high across the background
    const sol::ControlRow& roll = *sol::control_row("story.hai");
    for (int k = 0; k < sol::kTable; ++k)
        EXPECT_LE(text_width(en.staff_lines[std::size_t(k)], 16), roll.place.width - 4)
            << "staff line " << k << ": " << en.staff_lines[std::size_t(k)];
}

}  // namespace
