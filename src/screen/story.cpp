#include "screen/story.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "io/reader.h"
#include "screen/display.h"

namespace sol {
namespace {

const std::string kEnd = "end";

// The pair at story_line; past the table's end the script reads as "end", so the window
// closes there as if the script had said so.
const std::string& command(const Game& g) {
    const i32 at = g.scene.story_line;
    return at >= 0 && at < kStoryPairs ? g.scene.script[std::size_t(at)][0] : kEnd;
}
const std::string& argument(const Game& g) {
    static const std::string none;
    const i32 at = g.scene.story_line;
    return at >= 0 && at < kStoryPairs ? g.scene.script[std::size_t(at)][1] : none;
}

// The scene is over: the story window goes and the main window comes back.
void close_story_window(Game& g) {
    g.w.story.visible = false;
    g.w.visible = true;
    g.scene.story_line = 0;
    g.scene.ended = true;
}

// Reads dat/story{n}.dat into the scene: two lines a pair, 513 pairs, empty past its end.
// Another language plays its own version of the scene, dat/LANG/story{n}.dat, where it has
// one; the Japanese scene where it has none.
bool read_script(Game& g, i32 n) {
    std::string file = "story" + num(n) + ".dat";
    if (!g.shown_dir.empty()) {
        const std::string own = g.shown_dir + "/" + file;
        if (std::filesystem::is_regular_file(g.dat(own))) file = own;
    }
    try {
        Reader r = Reader::open(g.dat(file), "dat/" + file);
        auto script = std::make_unique<decltype(g.scene.script)>();
        for (auto& pair : *script) {
            pair[0] = r.text();
            pair[1] = r.text();
        }
        g.scene.script = std::move(*script);
    } catch (const LoadError& e) {
        g.error(g.say("{file}: {why}\rこの物語は読めませんでした。",
                      {{"file", e.file}, {"why", e.what()}}));
        return false;
    }
    g.scene.number = n;
    return true;
}

void step(Game& g);

// A picture of cg/ into its hidden image; a name that would leave cg/ leaves it black, as
// a missing picture does.
void load_named(Game& g, Img img, std::string_view name, Rect black) {
    if (plain_file_name(g, name)) {
        g.screen.load_picture(img, g.cg(name));
    } else {
        g.screen.set_brush(img, kBlack);
        g.screen.fill_rect(img, black);
    }
}

// The background zooms into view around the point (30, 25) of its picture, from 12 x 10 to
// 60 x 50 pixels, in six steps of 100 ms; then the next pair is played.
void show_background(Game& g, const std::string& name) {
    Screen& s = g.screen;
    g.note("show", name);
    s.fill_rect(Img::hai_bak, {0, 0, 300, 200});
    load_named(g, Img::hai_bak, name, {0, 0, 300, 200});
    for (int i = 0; i <= 5; ++i) {
        // for i = 0 the rectangle is empty and the background is left as it was
        s.stretch_copy(Img::hai, {0, 0, 300, 200}, Img::hai_bak,
                       {30 - 6 * i, 25 - 5 * i, 30 + 6 * i, 25 + 5 * i});
        g.repaint();
        g.pause(100);
    }
    g.scene.story_line += 1;
    step(g);
}

// The face: the top-left 64 x 64 pixels of its picture, twice as large.
void show_face(Game& g, const std::string& name) {
    g.note("show", name);
    load_named(g, Img::kao_bak, name, {0, 0, 64, 64});
    g.screen.stretch_copy(Img::kao, {0, 0, 128, 128}, Img::kao_bak, {0, 0, 64, 64});
}

// The main window's typewriter on the story window's text, without its closing pause; then
// OK is shown.
void type_story_text(Game& g, const std::string& text) {
    if (g.tracing()) g.note("story-text", transcript_text(text));
    type_into(g, g.w.story.moji_l, text);
    g.w.story.ok_b.visible = true;
}

// The four tests, each on the pair at story_line as it stands when the test is made: a
// background or a tune plays the next pair itself, which may move story_line on. Once the
// window has closed nothing more of this pass is played.
void step(Game& g) {
    StoryScene& sc = g.scene;
    bool handled = false;
    if (command(g) == "hai") {
        show_background(g, argument(g));
        handled = true;
        if (sc.ended) return;
    }
    if (command(g) == "mid") {
        const std::string& tune = argument(g);
        if (plain_file_name(g, tune)) {
            play_music(g, tune);
        } else {
            // refused as a missing tune: the one before stops, and nothing plays
            g.note("music", tune);
            g.audio.stop_music();
        }
        handled = true;
        sc.story_line += 1;
        step(g);
        if (sc.ended) return;
    }
    if (command(g) == kEnd) {
        close_story_window(g);
        return;
    }
    if (command(g) == "clear") {
        g.w.story.Timer1.enabled = true;
        sc.staff_tick = 0;
    } else if (!handled) {
        const std::string& face = command(g);
        if (!face.empty()) show_face(g, face);
        type_story_text(g, argument(g));
    }
}

}  // namespace

bool plain_file_name(const Game& g, std::string_view name) {
    const bool plain = name.find('/') == std::string_view::npos &&
                       name.find('\\') == std::string_view::npos &&
                       name.find("..") == std::string_view::npos;
    if (!plain)
        std::fprintf(stderr,
                     "solberion: dat/story%d.dat names \"%.*s\", which is no plain file name: "
                     "it is not opened\n",
                     g.scene.number, int(name.size()), name.data());
    return plain;
}

void play_story(Game& g, i32 n) {
    g.note("story", num(n));
    g.trace.stories.push_back(n);
    Screen& s = g.screen;
    s.set_brush(Img::kao, kBlack);
    s.set_pen(Img::kao, kBlack, 1);
    s.fill_rect(Img::kao, {0, 0, 128, 128});
    for (Img img : {Img::hai_bak, Img::hai}) {
        s.set_brush(img, kBlack);
        s.set_pen(img, kBlack, 1);
        s.fill_rect(img, {0, 0, 300, 200});
    }
    // a script that cannot be read has been told of; the scene counts as played all the same
    if (!read_script(g, n)) return;
    g.w.visible = false;
    g.w.story.visible = true;
    g.scene.story_line = 0;
    g.w.story.moji_l.caption.clear();
    run_story_line(g);
}

void run_story_line(Game& g) {
    g.scene.ended = false;
    step(g);
}

namespace story {

void ok_bClick(Game& g) {
    g.w.story.ok_b.visible = false;
    g.repaint();
    play_sound(g, "key.wav");
    g.scene.story_line += 1;
    run_story_line(g);
}

void FormClose(Game& g) {
    // the rest of the scene is skipped; a staff roll cut short and its OK go with it, so
    // that the next scene starts clean
    g.w.story.Timer1.enabled = false;
    g.w.story.ok_b.visible = false;
    close_story_window(g);
}

void Timer1Timer(Game& g) {
    StoryScene& sc = g.scene;
    const i32 t = ++sc.staff_tick;
    if (t % 25 == 1) {
        // a roll without "end" among its 256 lines ends where the table does
        const i32 k = t / 25;
        const std::string& line = k < kTable ? g.shown().staff_lines[std::size_t(k)] : kEnd;
        if (line == kEnd) {
            g.w.story.Timer1.enabled = false;
            close_story_window(g);
            return;
        }
        g.screen.set_brush(Img::hai, kBlack);
        g.screen.text_out(Img::hai, 0, 180, line, kWhite, 12, true);
    }
    // the whole picture moves up one pixel. kept: the bottom row is never cleared, so what
    // lies there is copied up again on every tick and trails up the roll as a streak
    g.screen.stretch_copy(Img::hai, {0, 0, 300, 199}, Img::hai, {0, 1, 300, 200});
}

}  // namespace story
}  // namespace sol
