// The story window: a scene read from its script and played pair by pair, the zoom of its
// background, faces and typed lines with OK, the close box, the staff roll, and scripts
// that are missing, short, or name files outside their folders.
#include "screen/story.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/clicks.h"
#include "drawing_screen.h"
#include "fixture.h"
#include "io/codec.h"
#include "recording_audio.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Gives each test its own temporary folder as `g.root`, so `play_story` reads just the scripts
// that test has written.
struct StoryTest : GameOn<DrawingScreen> {
    fs::path dir;
    StoryTest() {
        // `mkdtemp` writes the unique name over the six X's in place, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/solberion-story-XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::create_directories(dir / "dat");
        g.root = dir;
    }
    // The `error_code` overload is used because a throwing `remove_all` would end the whole run
    // from inside a destructor.
    ~StoryTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Writes dat/story{n}.dat in CP932 with CR LF, two lines a pair.
    void script(int n, const Lines& lines) {
        // In a pair the first line is the command or face file and the second its argument or
        // text, which is why the tests put "" after "end" and "clear" to fill their pair. Binary
        // mode keeps the CR LF exactly as built here.
        std::string out;
        for (const auto& l : lines) out += cp932_from_utf8(l) + "\r\n";
        std::ofstream(dir / "dat" / ("story" + std::to_string(n) + ".dat"), std::ios::binary)
            << out;
    }
    std::string cg(const std::string& name) const { return dir.string() + "/cg/" + name; }
    // The transcript from the line `from` on, without draws and the typewriter's steps.
    Lines since(const std::string& from) const {
        // `on` latches at the first match and the matching line is kept. If `from` never occurs
        // the result is empty, so a comparison with expected lines fails instead of passing by
        // accident.
        Lines out;
        bool on = false;
        for (const auto& l : seen()) {
            on = on || l == from;
            if (on) out.push_back(l);
        }
        return out;
    }
    // The two windows take turns: a running scene shows the story window and hides the main one,
    // and the end of a scene swaps them back. Both halves are tested.
    bool playing() const { return g.w.story.visible && !g.w.visible; }
};

// Pairs 0 (tune) and 1 (background) run straight through. Pair 2 names a face and has a text, so
// the pass stops there and waits for OK, and pair 3 is the end that OK leads to.
TEST_F(StoryTest, TuneBackgroundFaceLineAndEnd) {
    script(1,
           {"mid", "tabi.mid", "hai", "bg_road.bmp", "kao_a.bmp", "夜明けはまだ遠い。", "end", ""});
    play_story(g, 1);
    EXPECT_TRUE(playing());
    EXPECT_EQ(since("story 1"),
              (Lines{"story 1", "music tabi.mid", "show bg_road.bmp", "pause 100", "pause 100",
                     "pause 100", "pause 100", "pause 100", "pause 100", "show kao_a.bmp",
                     "story-text 夜明けはまだ遠い。"}));
    // the background zooms from nothing to 60 x 50 pixels around (30, 25)
    const Lines zoom = {"copy hai 0,0,300,200 <- hai_bak 30,25,30,25",
                        "copy hai 0,0,300,200 <- hai_bak 24,20,36,30",
                        "copy hai 0,0,300,200 <- hai_bak 18,15,42,35",
                        "copy hai 0,0,300,200 <- hai_bak 12,10,48,40",
                        "copy hai 0,0,300,200 <- hai_bak 6,5,54,45",
                        "copy hai 0,0,300,200 <- hai_bak 0,0,60,50"};
    // Six copies go with the six pauses of 100. The target stays 300 x 200 while the source grows
    // by 6 and 5 pixels on each side per step: at step 2 it is 30-12, 25-10, 30+12, 25+10, which
    // is 18,15,42,35.
    Lines copies;
    for (const auto& o : screen.on("hai"))
        if (o.rfind("copy", 0) == 0) copies.push_back(o);
    EXPECT_EQ(copies, zoom);
    // The face is loaded once at 64 x 64 into `kao_bak` and stretched from there to twice its size
    // on `kao`.
    const Lines face = screen.on("kao_bak");
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0], "load kao_bak " + cg("kao_a.bmp"));
    EXPECT_EQ(screen.on("kao").back(), "copy kao 0,0,128,128 <- kao_bak 0,0,64,64");
    EXPECT_EQ(g.w.story.moji_l.caption, "夜明けはまだ遠い。");
    EXPECT_TRUE(g.w.story.ok_b.visible);
    // The typing position is back at 0 once the line is fully typed, ready for the next text.
    EXPECT_EQ(g.t.type_pos, 0);
    // the typewriter has no closing pause: the last wait is one of its 15 ms steps
    EXPECT_EQ(screen.ops.back(), "pause 15");
    // The index stays on the pair being shown and moves on only when OK is clicked.
    EXPECT_EQ(g.scene.story_line, 2);

    log.clear();
    // `press` answers "" when the handler ran and otherwise the reason it did not, such as
    // "hidden" or "disabled".
    ASSERT_EQ(press(g, "story.ok_b"), "");
    EXPECT_EQ(seen(), (Lines{"sound key.wav"}));
    EXPECT_FALSE(g.w.story.visible);
    EXPECT_TRUE(g.w.visible);
    EXPECT_FALSE(g.w.story.ok_b.visible);
    EXPECT_EQ(g.scene.story_line, 0);
    EXPECT_EQ(press(g, "story.ok_b"), "hidden");  // its window is gone
}

TEST_F(StoryTest, AnEmptyCommandKeepsTheFaceAndShowsOnlyTheText) {
    script(2, {"kao_a.bmp", "ひとつめ", "", "ふたつめ", "end", ""});
    play_story(g, 2);
    // Both records are emptied after the first pair, so whatever they hold below was caused by the
    // OK click alone.
    screen.ops.clear();
    log.clear();
    story::ok_bClick(g);
    EXPECT_EQ(seen(), (Lines{"sound key.wav", "story-text ふたつめ"}));
    EXPECT_TRUE(screen.on("kao").empty());
    EXPECT_TRUE(screen.on("kao_bak").empty());
    EXPECT_EQ(g.w.story.moji_l.caption, "ふたつめ");
    EXPECT_TRUE(g.w.story.ok_b.visible);
}

TEST_F(StoryTest, TheStaffRollDrawsALineEvery25TicksAndClosesOnEnd) {
    g.tables.staff_lines[0] = "STAFF";
    g.tables.staff_lines[1] = "夜の騎士";
    g.tables.staff_lines[2] = "end";
    script(21, {"hai", "bg_dawn.bmp", "clear", ""});
    play_story(g, 21);
    EXPECT_TRUE(playing());
    EXPECT_TRUE(g.w.story.Timer1.enabled);
    EXPECT_EQ(g.scene.staff_tick, 0);
    EXPECT_FALSE(g.w.story.ok_b.visible);  // no text, no OK
    EXPECT_EQ(g.w.story.moji_l.caption, "");
    EXPECT_FALSE(logged("story-text "));
    // The picture is copied onto itself one pixel higher, rows 1 to 199 going to rows 0 to 198.
    const std::string scroll = "copy hai 0,0,300,199 <- hai 0,1,300,200";
    auto tick = [&] {
        screen.ops.clear();
        EXPECT_EQ(press(g, "story.Timer1"), "");
        return screen.on("hai");
    };
    // The text is drawn at y 180 before the scroll of the same tick, so a line has already moved
    // up by one pixel when its first tick is over.
    EXPECT_EQ(tick(), (Lines{"brush hai #000000", "text hai 0,180 STAFF #FFFFFF 12 bold", scroll}));
    for (int t = 2; t <= 25; ++t) EXPECT_EQ(tick(), Lines{scroll}) << t;
    EXPECT_EQ(tick(),
              (Lines{"brush hai #000000", "text hai 0,180 夜の騎士 #FFFFFF 12 bold", scroll}));
    for (int t = 27; t <= 50; ++t) tick();
    EXPECT_TRUE(playing());
    EXPECT_EQ(tick(), Lines{});  // tick 51 meets "end": no scroll
    EXPECT_EQ(g.scene.staff_tick, 51);
    EXPECT_FALSE(g.w.story.Timer1.enabled);
    EXPECT_FALSE(g.w.story.visible);
    EXPECT_TRUE(g.w.visible);
    EXPECT_EQ(press(g, "story.Timer1"), "disabled");  // a timer that is off runs nothing
}

// Script 3 is left at pair 1. If closing did not put `story_line` back to 0, script 4 would begin
// at its "end" pair and its only text would never be shown.
TEST_F(StoryTest, TheCloseBoxEndsTheSceneAndTheNextStartsFromItsFirstPair) {
    script(3, {"kao_a.bmp", "一", "kao_a.bmp", "二", "end", ""});
    script(4, {"kao_b.bmp", "次の場面", "end", ""});
    play_story(g, 3);
    story::ok_bClick(g);
    EXPECT_EQ(g.scene.story_line, 1);
    EXPECT_EQ(close_story(g), "");
    EXPECT_FALSE(g.w.story.visible);
    EXPECT_TRUE(g.w.visible);
    EXPECT_FALSE(g.w.story.ok_b.visible);
    EXPECT_EQ(g.scene.story_line, 0);
    EXPECT_EQ(close_story(g), "hidden");
    log.clear();
    play_story(g, 4);
    EXPECT_EQ(seen(), (Lines{"story 4", "show kao_b.bmp", "story-text 次の場面"}));
    EXPECT_EQ(g.scene.story_line, 0);
}

// A roll timer left running would go on drawing and scrolling over the background of the next
// scene, so closing has to switch it off as well as hide the window.
TEST_F(StoryTest, TheCloseBoxStopsAStaffRollCutShort) {
    script(5, {"clear", ""});
    script(6, {"kao_a.bmp", "その後", "end", ""});
    play_story(g, 5);
    press(g, "story.Timer1");
    ASSERT_EQ(close_story(g), "");
    EXPECT_FALSE(g.w.story.Timer1.enabled);
    play_story(g, 6);
    EXPECT_EQ(press(g, "story.Timer1"), "disabled");
    EXPECT_TRUE(playing());
}

TEST_F(StoryTest, AMissingScriptIsToldAndTheWindowStaysShut) {
    play_story(g, 7);
    // The transcript writes the carriage return of the message as a visible backslash and r,
    // whereas `last_error` in the next test holds the real character.
    EXPECT_EQ(seen(),
              (Lines{"story 7",
                     "error dat/story7.dat: ファイルがありません\\rこの物語は読めませんでした。"}));
    EXPECT_FALSE(g.w.story.visible);
    EXPECT_TRUE(g.w.visible);
    // The story number is recorded in the trace even though nothing could be played.
    EXPECT_EQ(g.trace.stories, std::vector<i32>{7});
}

// The path exists here, so a test for existence alone would not catch it. It gets its own message
// and the same outcome as a missing file.
TEST_F(StoryTest, AScriptThatIsAFolderIsToldToo) {
    fs::create_directories(dir / "dat" / "story8.dat");
    play_story(g, 8);
    EXPECT_EQ(screen.last_error,
              "dat/story8.dat: ファイルではなくフォルダです\rこの物語は読めませんでした。");
    EXPECT_FALSE(g.w.story.visible);
}

// One bad name goes through each of the three routes: a background, a tune and a face. Each is
// reported on stderr with its name in quotes, and the scene continues to the text.
TEST_F(StoryTest, NamesThatLeaveTheirFolderAreRefusedAsMissingPictures) {
    script(9, {"hai", "../../my.dat", "mid", "../dat/op2.mid", "/etc/kao.bmp", "見えない顔", "end",
               ""});
    ::testing::internal::CaptureStderr();
    play_story(g, 9);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // No load of any kind may appear, which shows that the names were turned down before the
    // screen was asked for a file.
    for (const auto& o : screen.ops) EXPECT_EQ(o.rfind("load", 0), std::string::npos) << o;
    EXPECT_EQ(screen.on("hai_bak")[screen.on("hai_bak").size() - 1],
              "fill hai_bak 0,0,300,200");  // black, as a missing picture
    EXPECT_EQ(screen.on("kao_bak"), (Lines{"brush kao_bak #000000", "fill kao_bak 0,0,64,64"}));
    EXPECT_NE(err.find("\"../../my.dat\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"../dat/op2.mid\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"/etc/kao.bmp\""), std::string::npos) << err;
    EXPECT_EQ(g.w.story.moji_l.caption, "見えない顔");  // the scene goes on
    EXPECT_EQ(close_story(g), "");
}

TEST_F(StoryTest, ATuneNamedOutsideItsFolderStopsTheOneBeforeAsAMissingTuneWould) {
    // The audio is handed over when a `Game` is built, so this test makes a second game with a
    // recording one and shares the fixture's folder and script.
    RecordingAudio audio;
    Game h{rng, screen, audio, dir};
    fill_small_tables(h.tables);
    script(9, {"mid", "../dat/op2.mid", "mid", "none.mid", "end", ""});
    ::testing::internal::CaptureStderr();
    play_story(h, 9);
    ::testing::internal::GetCapturedStderr();
    // The refused name leads to a bare stop. The second name is plain, so it is passed on to the
    // audio although no such file exists.
    EXPECT_EQ(audio.calls,
              (Lines{"stop", "tune " + h.dat("none.mid")}));  // a missing one, asked for
}

struct NameCase {
    const char* name;
    bool plain;
};

// The check is on the text alone: a slash, a backslash or two dots in a row refuse the name, even
// inside it as in "a..b.bmp". An empty name counts as plain.
TEST(StoryNames, APlainNameHoldsNoFolderSeparatorAndNoDotDot) {
    NullRandom rng;
    NullScreen screen;
    NullAudio audio;
    Game g(rng, screen, audio, "/nonexistent");
    const NameCase cases[] = {{"kao_hero.bmp", true}, {"ダ.bmp", true},    {"", true},
                              {"..", false},          {"../x.bmp", false}, {"a/b.bmp", false},
                              {"/abs.bmp", false},    {"a\\b.bmp", false}, {"a..b.bmp", false}};
    ::testing::internal::CaptureStderr();
    for (const NameCase& c : cases) EXPECT_EQ(plain_file_name(g, c.name), c.plain) << c.name;
    ::testing::internal::GetCapturedStderr();
}

TEST_F(StoryTest, AnEndReachedThroughABackgroundEndsThePassThere) {
    // a tune, a background, the end: the tune plays once and the window stays closed
    script(10, {"mid", "yoru.mid", "hai", "bg_road.bmp", "end", "", "kao_a.bmp", "続きはない"});
    play_story(g, 10);
    // Counting the tune shows whether the pass ran on after the end: starting again from pair 0
    // would play it a second time, and going on to pair 3 would show the text checked below.
    int tunes = 0;
    for (const auto& l : log) tunes += l == "music yoru.mid";
    EXPECT_EQ(tunes, 1);
    EXPECT_FALSE(g.w.story.visible);
    EXPECT_TRUE(g.w.visible);
    EXPECT_FALSE(logged("story-text 続きはない"));
    EXPECT_FALSE(g.w.story.ok_b.visible);
}

TEST_F(StoryTest, AScriptWithoutEndClosesAtTheEndOfItsTable) {
    script(11, {"kao_a.bmp", "ひとこと"});
    play_story(g, 11);
    story::ok_bClick(g);  // pair 1 is past the file: an empty text that waits for OK
    EXPECT_TRUE(playing());
    EXPECT_EQ(g.w.story.moji_l.caption, "");
    EXPECT_TRUE(g.w.story.ok_b.visible);
    // Jumps to the last pair, index 511, instead of clicking through hundreds of empty ones. The
    // next OK makes the index 512, which is outside the table and has to close the scene like an
    // "end".
    g.scene.story_line = kStoryPairs - 1;
    story::ok_bClick(g);  // past pair 512
    EXPECT_FALSE(g.w.story.visible);
    EXPECT_TRUE(g.w.visible);
    EXPECT_EQ(g.scene.story_line, 0);
}

TEST_F(StoryTest, AStaffRollWithoutEndClosesAtTheEndOfItsTable) {
    // Every entry is filled so that no "end" can stop the roll before the limit of the table does.
    for (auto& l : g.tables.staff_lines) l = "名前";
    script(12, {"clear", ""});
    play_story(g, 12);
    // The tick becomes 25 * 256 + 1 = 6401, and (6401 - 1) / 25 = 256 is one past the last valid
    // index, 255.
    g.scene.staff_tick = 25 * kTable;  // the next tick would read line 256
    press(g, "story.Timer1");
    EXPECT_FALSE(g.w.story.Timer1.enabled);
    EXPECT_FALSE(g.w.story.visible);
    EXPECT_TRUE(g.w.visible);
}

}  // namespace
}  // namespace sol::test
