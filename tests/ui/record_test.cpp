// A game played in the window with its recording on plays back headless, in another game
// folder whose save is not the same, to a save identical byte for byte.
#include "app/record.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/headless.h"
#include "core/random.h"
#include "io/files.h"
#include "session/startup.h"
#include "small_game.h"
#include "ui/form1.h"
#include "ui/qt_screen.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

bool settle(ui::TForm1& form) {
    QElapsedTimer t;
    t.start();
    while (form.timer1_active() || form.busy()) {
        if (t.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

std::string text_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Folder {
    fs::path dir;
    Folder() {
        char tmpl[] = "/tmp/solberion-record-XXXXXX";
        dir = ::mkdtemp(tmpl);
        make_game_folder(GAME_DIR, dir);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A game in the window on a seeded generator, its recording made once `record` is called:
// after whatever set-up of the state the recording is to start from.
struct RecordedGame {
    SeededRandom rng{20261220};
    ui::QtScreen screen;
    NullAudio audio;
    Game g;
    Recorder rec;
    std::unique_ptr<ui::TForm1> form;
    explicit RecordedGame(const fs::path& root) : g(rng, screen, audio, root) {
        screen.scripted = true;
        form = std::make_unique<ui::TForm1>(g, screen);
        FormCreate(g);
    }
    std::string record(const fs::path& file) {
        std::string why = rec.open(file);
        if (!why.empty()) return why;
        rec.started(g, rng.state());
        form->record_to(&rec);
        screen.on_answer = [this](bool yes) { rec.answer(yes); };
        form->start();
        return "";
    }
};

// Plays a recording back headless in the game folder `root`; the exit status.
int play_back(const fs::path& root, const fs::path& file, const fs::path& transcript) {
    const std::string cmd = std::string("'") + GAME_DIR + "/solberion-replay' --root '" +
                            root.string() + "' '" + file.string() + "' > '" + transcript.string() +
                            "' 2>&1";
    return std::system(cmd.c_str());
}

TEST(Recording, AGamePlayedInTheWindowPlaysBackToTheSameSave) {
    Folder here, elsewhere;
    const fs::path file = here.dir / "game.txt";
    bool picked_a_row = false;
    {
        RecordedGame game(here.dir);
        Game& g = game.g;
        ui::TForm1& form = *game.form;
        ASSERT_FALSE(g.startup_failed);
        ASSERT_EQ(game.record(file), "");

        // the title flickers on its own draws, then NEW GAME draws the hero's name: wait
        // for its first ticks however busy the machine is
        QElapsedTimer waited;
        waited.start();
        while (g.t.title_tick < 2 && waited.elapsed() < 10000) QTest::qWait(5);
        ASSERT_GE(g.t.title_tick, 2);
        game.screen.answers = {true};
        QTest::mouseClick(form.widget("BitBtn3"), Qt::LeftButton);
        ASSERT_TRUE(settle(form));
        ASSERT_FALSE(g.w.start_box.visible);
        // a few metres down the road, with the sword when something stands in the way
        for (int i = 0; i < 4; ++i) {
            const char* b =
                g.w.go_b.visible && g.w.go_b.enabled && !g.w.yes_box.visible ? "go_b" : "ken_b";
            form.press(b);
            ASSERT_TRUE(settle(form));
        }
        // the item box, a row picked with the mouse (or the empty list, when nothing is held)
        QTest::mouseClick(form.widget("item_b"), Qt::LeftButton);
        ASSERT_TRUE(settle(form));
        auto* list = qobject_cast<QListWidget*>(form.widget("list_l"));
        ASSERT_NE(list, nullptr);
        picked_a_row = list->count() > 0;
        const QPoint at =
            picked_a_row ? list->visualItemRect(list->item(0)).center() : QPoint(5, 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(settle(form));
        QTest::mouseClick(form.widget("BitBtn5"), Qt::LeftButton);
        ASSERT_TRUE(settle(form));
        ASSERT_TRUE(form.close());
        ASSERT_GT(g.my.distance, 1);
    }
    const std::string recording = text_of(file);
    for (const char* line : {"\nstart\n", "\nseed ", "\ntick Timer2 ",
                             "\nanswer yes\npress BitBtn3\n", "\npress go_b\n", "\nclose\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line;
    EXPECT_NE(recording.find(picked_a_row ? "\nselect \"" : "\npress list_l\n"), std::string::npos);

    // the other folder starts with no save at all: a new hero of its own
    fs::remove(elsewhere.dir / "dat" / "my.dat");
    const fs::path transcript = here.dir / "transcript.txt";
    ASSERT_EQ(play_back(elsewhere.dir, file, transcript), 0) << text_of(transcript);
    EXPECT_NE(text_of(transcript).find("\nclosed\n"), std::string::npos) << text_of(transcript);
    const std::string played = text_of(here.dir / "dat" / "my.dat");
    ASSERT_FALSE(played.empty());
    EXPECT_TRUE(played == text_of(elsewhere.dir / "dat" / "my.dat"));
}

TEST(Recording, TheStoryWindowsCloseBoxIsRecordedAndPlaysBack) {
    Folder here, elsewhere;
    const fs::path file = here.dir / "scene.txt";
    {
        RecordedGame game(here.dir);
        Game& g = game.g;
        ui::TForm1& form = *game.form;
        ASSERT_FALSE(g.startup_failed);
        g.my.distance = 9;  // the first scene waits one metre on
        g.my.story_stage = 0;
        ASSERT_EQ(game.record(file), "");
        QTest::mouseClick(form.widget("BitBtn2"), Qt::LeftButton);
        ASSERT_TRUE(settle(form));
        form.press("go_b");
        ASSERT_TRUE(settle(form));
        ASSERT_TRUE(g.w.story.visible);
        form.widget("story.ok_b")->window()->close();
        ASSERT_TRUE(settle(form));
        EXPECT_FALSE(g.w.story.visible);
        EXPECT_TRUE(g.w.visible);
        ASSERT_TRUE(form.close());
    }
    const std::string recording = text_of(file);
    // the close box between the press that opened the scene and the window's close
    const std::size_t scene = recording.find("\npress go_b\n");
    const std::size_t box = recording.find("\nclose story\n");
    ASSERT_NE(box, std::string::npos) << recording;
    EXPECT_LT(scene, box) << recording;
    EXPECT_LT(box, recording.rfind("\nclose\n")) << recording;
    const fs::path transcript = here.dir / "transcript.txt";
    ASSERT_EQ(play_back(elsewhere.dir, file, transcript), 0) << text_of(transcript);
    EXPECT_EQ(text_of(transcript).find("refused"), std::string::npos) << text_of(transcript);
}

}  // namespace
}  // namespace sol::test
