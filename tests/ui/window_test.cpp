// The main window on Qt's offscreen platform: its size and places, the title's NEW GAME,
// the status refresh timer that rests when nothing changes, clicks during a pause, a close
// during a handler, the picture canvas and the bars. Screenshots go to the build folder.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/headless.h"
#include "folder_fixture.h"
#include "screen/display.h"
#include "screen/story.h"
#include "session/save.h"
#include "session/startup.h"
#include "small_game.h"
#include "ui/art.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/pad.h"
#include "ui/qt_screen.h"
#include "ui/zoom.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

QRect geometry_of(const ui::TForm1& f, const char* name) {
    return f.widget(name)->geometry();
}

// Runs the event loop until `done` holds or two seconds have passed.
template <class F>
bool wait_for(F done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 2000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Back on the road with nothing standing, whatever the last walk met (the title's ticks
// before it draw as the clock lets them, so what a walk meets is not pinned).
void calm_road(Game& g) {
    g.t.in_battle = false;
    g.t.pending_event = 0;
    g.w.yes_box.visible = false;
    g.w.go_b.visible = g.w.ken_b.visible = g.w.back_b.visible = true;
}

struct WindowTest : ::testing::Test {
    fs::path root;
    ScriptedRandom rng{7};
    ui::QtScreen screen;
    NullAudio audio;
    std::unique_ptr<Game> g;
    std::unique_ptr<ui::TForm1> form;

    WindowTest() {
        char tmpl[] = "/tmp/solberion-ui-XXXXXX";
        root = mkdtemp(tmpl);
        make_game_folder(GAME_DIR, root);
        screen.scripted = true;
        g = std::make_unique<Game>(rng, screen, audio, root);
        form = std::make_unique<ui::TForm1>(*g, screen);
        FormCreate(*g);
        form->start();
        wait_for([&] { return !form->timer1_active(); });
    }
    ~WindowTest() override {
        form.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void shot(const char* file) {
        form->grab().save(QString::fromStdString(std::string(SHOT_DIR "/") + file));
    }
};

TEST_F(WindowTest, ClientAreaAndControlsSitWhereTheGamePutsThem) {
    ASSERT_FALSE(g->startup_failed) << (screen.shown.empty() ? "" : screen.shown.back());
    EXPECT_EQ(form->size(), QSize(257, 317));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ソルベリオン ver1.5"));
    EXPECT_EQ(geometry_of(*form, "go_b"), QRect(0, 176, 125, 25));
    EXPECT_EQ(geometry_of(*form, "moji_l"), QRect(0, 124, 253, 49));
    EXPECT_EQ(geometry_of(*form, "state_l"), QRect(121, 0, 133, 121));
    EXPECT_EQ(geometry_of(*form, "start_box"), QRect(0, 0, 257, 317));
    EXPECT_EQ(geometry_of(*form, "op_cg"), QRect(4, 8, 249, 249));
    EXPECT_TRUE(form->widget("start_box")->isVisible());
    EXPECT_EQ(form->text_of("BitBtn2"), QStringLiteral("COUTINUE"));
    EXPECT_EQ(form->text_of("BitBtn3"), QStringLiteral("NEW GAME"));
    shot("ui_title.png");
}

TEST_F(WindowTest, BoxesInBoxesAndTheStoryWindowComeFromTheListOfControls) {
    QWidget* arthur = form->widget("Button13");
    ASSERT_NE(arthur, nullptr);
    EXPECT_EQ(arthur->parentWidget(), form->widget("job_b"));
    EXPECT_EQ(arthur->parentWidget()->parentWidget(), form->widget("job_box"));
    EXPECT_EQ(arthur->geometry().size(), QSize(77, 25));
    EXPECT_EQ(arthur->toolTip(), QStringLiteral("攻撃に長けています\nキー：Q"));
    EXPECT_FALSE(arthur->isVisible());  // its box is hidden
    g->w.start_box.visible = false;
    g->w.width = 373;
    g->w.job_box.visible = true;
    g->w.job_b2.visible = false;
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_TRUE(arthur->isVisible());
    EXPECT_FALSE(form->widget("Button5")->isVisible());  // in the hidden Ｓ級職 group
    shot("ui_rebirth.png");

    QWidget* ok = form->widget("story.ok_b");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(form->text_of("story.ok_b"), QStringLiteral("OK"));
    QWidget* story = ok->window();
    EXPECT_NE(story, form.get());
    EXPECT_EQ(story->windowTitle(), QStringLiteral("STORY MODE BOX"));
    EXPECT_EQ(story->size(), QSize(433, 307));
    EXPECT_FALSE(story->isVisible());
    EXPECT_EQ(form->widget("story.moji_l")->geometry(), QRect(132, 208, 301, 97));
}

TEST_F(WindowTest, NewGameAnsweredYesUncoversThePlayScreen) {
    screen.answers = {true};
    form->press("BitBtn3");
    EXPECT_FALSE(g->w.start_box.visible);
    EXPECT_FALSE(form->widget("start_box")->isVisible());
    ASSERT_EQ(screen.shown.size(), 1u);
    EXPECT_EQ(screen.shown[0],
              "新しくゲームをはじめます。もしこれまでのデータがあればそれは消去されます。よろしいで"
              "すか？");
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_TRUE(form->widget("go_b")->isVisible());
    EXPECT_FALSE(form->widget("back_b")->isVisible());
    EXPECT_EQ(form->text_of("moji_l"), QStringLiteral("どうする？"));
    EXPECT_TRUE(form->text_of("state_l").startsWith(QStringLiteral("◆LV:1 exp:0/99\n\nJOB:")));
    shot("ui_play.png");
}

TEST_F(WindowTest, TheTitleFlickersUntilContinueStopsItsTimerForGood) {
    const QImage first = screen.image(Img::op_cg).copy();
    // the frames change as the ticks come
    ASSERT_TRUE(
        wait_for([&] { return g->t.title_tick >= 5 && screen.image(Img::op_cg) != first; }));
    EXPECT_FALSE(form->timer1_active());  // the title's ticks leave the refresh resting
    form->press("BitBtn2");
    const i32 tick = g->t.title_tick;
    QTest::qWait(60);
    EXPECT_EQ(g->t.title_tick, tick);
}

// The zoom is the renderer's: widgets, fonts and pictures grow, the model stays at one.
TEST_F(WindowTest, AZoomedWindowGrowsEveryControlAndKeepsThePixelsSharp) {
    form->press("BitBtn2");
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    ui::QtScreen& s = screen;
    QImage& cg = s.image(Img::cg);
    cg.fill(Qt::black);
    cg.setPixel(1, 0, qRgb(255, 0, 0));  // one red pixel beside black ones
    form->set_zoom(3);
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(form->size(), QSize(771, 951));
    EXPECT_EQ(geometry_of(*form, "go_b"), QRect(0, 528, 375, 75));
    EXPECT_EQ(form->widget("moji_l")->font().pixelSize(), 36);
    EXPECT_EQ(form->widget("story.ok_b")->window()->size(), QSize(1299, 921));
    EXPECT_EQ(g->w.go_b.width, 125);
    EXPECT_EQ(g->w.go_b.top, 176);
    // the red pixel is a 3 x 3 square with a hard edge: no blur
    const QImage shot = form->widget("cg")->grab().toImage();
    EXPECT_EQ(shot.pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(5, 2), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(6, 0), qRgb(0, 0, 0));
    // a land icon shows its built-in 10 x 10 picture, each pixel a hard-edged 9 x 9 square
    g->w.house_cg.visible = true;
    form->sync(true);
    const QImage icon = ui::builtin_image("house_cg", {10, 10});
    const QImage icon_shot = form->widget("house_cg")->grab().toImage();
    ASSERT_EQ(icon_shot.size(), QSize(90, 90));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            for (int k : {0, 8})
                EXPECT_EQ(icon_shot.pixel(x * 9 + k, y * 9 + k), icon.pixel(x, y)) << x << "," << y;
    // clicks still reach the right buttons at their new places
    QTest::mouseClick(form->widget("ken_b"), Qt::LeftButton);
    EXPECT_EQ(g->w.moji_l.caption, "剣をふってみた");
    // Ctrl+- one step down, Ctrl+0 back to one; the game is told each time
    std::vector<int> told;
    form->on_zoom = [&](int z) { told.push_back(z); };
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form->zoom(), 2);
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form->zoom(), 1);
    EXPECT_EQ(form->size(), QSize(257, 317));
    EXPECT_EQ(geometry_of(*form, "go_b"), QRect(0, 176, 125, 25));
    // the offscreen screen (800 x 600) holds no larger zoom: Ctrl++ is not taken
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form->zoom(), 1);
    EXPECT_EQ(told, (std::vector<int>{2, 1}));
}

TEST(Zoom, TheStartZoomIsComfortableAndAlwaysFitsTheScreen) {
    struct Row {
        QSize avail;
        int comfortable, largest, four_wanted;
    } rows[] = {
        {{800, 600}, 1, 1, 1},    // too small for two
        {{1024, 740}, 1, 2, 2},   // two fits, one is comfortable
        {{1920, 1050}, 2, 3, 3},  // a full-HD desktop
        {{2560, 1400}, 2, 4, 4},  // all four fit
        {{3840, 2100}, 3, 4, 4},  // a 4K desktop at 100 %
        {{1920, 1030}, 2, 3, 3},  // the same at 200 %: half the logical pixels
        {{300, 200}, 1, 1, 1},    // nothing fits: one all the same
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ui::comfortable_zoom(r.avail), r.comfortable) << r.avail.width();
        EXPECT_EQ(ui::largest_fitting_zoom(r.avail), r.largest) << r.avail.width();
        EXPECT_EQ(ui::fitting_zoom(4, r.avail), r.four_wanted) << r.avail.width();
    }
    EXPECT_EQ(ui::fitting_zoom(0, {3840, 2100}), 1);
}

// Full screen: the game at the largest zoom that fits, in the middle of a black screen; off
// again, the window and the zoom as they were.
TEST_F(WindowTest, FullScreenCentresTheGameOnBlackAtTheLargestZoomThatFits) {
    form->press("BitBtn2");
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    QTest::keyClick(form.get(), Qt::Key_F11);
    ASSERT_TRUE(form->full_screen());
    ASSERT_TRUE(wait_for([&] { return form->size() == form->screen()->geometry().size(); }));
    const QSize whole = form->size();
    QWidget* stage = form->widget("go_b")->parentWidget();
    EXPECT_EQ(
        stage->geometry(),
        QRect(QPoint((whole.width() - 257) / 2, (whole.height() - 317) / 2), QSize(257, 317)));
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(whole.width() - 3, whole.height() - 3), qRgb(0, 0, 0));
    EXPECT_EQ(g->w.go_b.left, 0);  // the model knows nothing of it
    QTest::keyClick(form.get(), Qt::Key_F11);
    EXPECT_FALSE(form->full_screen());
    ASSERT_TRUE(wait_for([&] { return form->size() == QSize(257, 317); }));
    EXPECT_EQ(stage->pos(), QPoint(0, 0));
    EXPECT_EQ(form->zoom(), 1);
}

TEST(Zoom, FullScreenTakesTheLargestZoomAtWhichBothWindowsFit) {
    EXPECT_EQ(ui::full_screen_zoom({800, 600}), 1);
    EXPECT_EQ(ui::full_screen_zoom({1280, 720}), 2);
    EXPECT_EQ(ui::full_screen_zoom({1920, 1080}), 3);
    EXPECT_EQ(ui::full_screen_zoom({3840, 2160}), 4);  // at most four
    EXPECT_EQ(ui::full_screen_zoom({400, 300}), 1);
}

// Calm display: the title changes its picture at most three times a second and never shows
// a frame all black or all white; the flashes show a third as strong. The game draws as ever.
TEST_F(WindowTest, CalmDisplayShowsTheTitleSlowlyAndTheFlashesGently) {
    QWidget* op = form->widget("op_cg");
    const auto blank = [](const QImage& img) {
        const QRgb c = img.pixel(0, 0);
        if (c != qRgb(0, 0, 0) && c != qRgb(255, 255, 255)) return false;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3)
                if (img.pixel(x, y) != c) return false;
        return true;
    };
    // turned on just after a black frame, it shows the title's picture, not the black
    screen.image(Img::op_cg).fill(Qt::black);
    form->set_calm(true);
    EXPECT_FALSE(blank(op->grab().toImage()));
    int changes = 0, blanks = 0;
    QImage last = op->grab().toImage();
    const i32 ticks = g->t.title_tick;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000) {
        QTest::qWait(10);
        const QImage now = op->grab().toImage();
        blanks += blank(now);
        if (now != last) ++changes;
        last = now;
    }
    EXPECT_GT(g->t.title_tick - ticks, 20);  // the game went on ticking and drawing
    EXPECT_LE(changes, 3);
    EXPECT_EQ(blanks, 0);
    form->press("BitBtn2");
    g->w.moji_l.bgcolor = 0x0000FF;  // a blue flash's step
    form->sync(true);
    const QRgb px = form->widget("moji_l")->grab().toImage().pixel(2, 45);
    EXPECT_EQ(px, qRgb(170, 170, 255));
    form->set_calm(false);
    EXPECT_EQ(form->widget("moji_l")->grab().toImage().pixel(2, 45), qRgb(0, 0, 255));
}

// Every control has an accessible name, its caption or its role, and the message area's new
// text reaches assistive technology as a change of name once it is typed out.
TEST_F(WindowTest, EveryControlHasAnAccessibleNameAndTheMessageIsTold) {
    form->press("BitBtn2");
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    for (const ControlRow& r : kControls) {
        if (r.kind == Kind::timer) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form->widget(r.name));
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << r.name;
    }
    QAccessibleInterface* go = QAccessible::queryAccessibleInterface(form->widget("go_b"));
    EXPECT_EQ(go->text(QAccessible::Name), QStringLiteral("すすむ"));
    EXPECT_EQ(go->role(), QAccessible::Button);
    // What a reader hears of the message area while a line is typed: its name, read through
    // its accessible interface every few milliseconds, and the name-change events where the
    // platform hands them out (Qt gives none while no assistive technology listens, as on the
    // offscreen platform of the tests).
    static std::vector<QString>* told = nullptr;
    static QObject* moji = nullptr;
    std::vector<QString> events, heard;
    told = &events;
    moji = form->widget("moji_l");
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(moji);
    const QAccessible::UpdateHandler before =
        QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (e->type() == QAccessible::NameChanged && e->object() == moji)
                told->push_back(
                    QAccessible::queryAccessibleInterface(moji)->text(QAccessible::Name));
        });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QString now = area->text(QAccessible::Name);
        if (heard.empty() || heard.back() != now) heard.push_back(now);
    });
    look.start(3);
    form->run([&] { type_message(*g, "宿屋に到着した。"); });
    look.stop();
    QAccessible::installUpdateHandler(before);
    // the whole line, once: not every step of the typewriter
    ASSERT_EQ(heard.size(), 2u) << "the reader heard the typewriter's steps";
    EXPECT_EQ(heard[1], QStringLiteral("宿屋に到着した。"));
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("宿屋に到着した。"));
    if (QAccessible::isActive()) {
        EXPECT_EQ(events, std::vector<QString>{QStringLiteral("宿屋に到着した。")});
    }
}

// A game controller plays through the same table and gate as the keys; with no pad attached
// nothing runs. SDL's virtual joystick stands for the pad.
TEST_F(WindowTest, APadPlaysThroughTheSameKeysAndRestsWithoutOne) {
    ui::Pad pad([&](const std::string& key) { form->pad_key(key); });
    EXPECT_FALSE(pad.attached());
    EXPECT_FALSE(pad.polling());  // no wake-ups
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr) << SDL_GetError();
    pad.rescan();
    ASSERT_TRUE(pad.attached());
    EXPECT_TRUE(pad.polling());
    const auto set = [&](SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
        pad.poll();
    };
    const auto tap = [&](SDL_GameControllerButton b) {
        set(b, true);
        set(b, false);
    };
    tap(SDL_CONTROLLER_BUTTON_A);  // CONTINUE on the title
    EXPECT_FALSE(g->w.start_box.visible);
    g->t.in_battle = false;
    g->w.yes_box.visible = false;
    g->my.item_count.fill(0);
    g->my.item_count[0] = 2;
    g->my.item_count[19] = 1;
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    // a held button presses once
    const i32 at = g->my.distance;
    set(SDL_CONTROLLER_BUTTON_A, true);
    set(SDL_CONTROLLER_BUTTON_A, true);
    set(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(g->my.distance, at + 1);
    calm_road(*g);
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    ASSERT_EQ(g->w.blocked(g->w.ken_b), "");
    tap(SDL_CONTROLLER_BUTTON_X);  // the sword
    EXPECT_EQ(g->w.moji_l.caption, "剣をふってみた");
    ASSERT_EQ(g->w.blocked(g->w.item_b), "");
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);  // the item box, its pick on the d-pad
    EXPECT_TRUE(g->w.list_box.visible);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(g->w.list_l.selected, 1);
    EXPECT_EQ(g->t.selected_item, 19);
    // unplugged: the pad is let go and nothing runs any more
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    pad.poll();
    EXPECT_FALSE(pad.attached());
    EXPECT_FALSE(pad.polling());
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Keys press buttons through the same gate as the mouse.
TEST_F(WindowTest, AKeyPressesItsButtonThroughTheGateOnce) {
    EXPECT_EQ(form->widget("go_b")->toolTip(), QStringLiteral("キー：Space / Enter"));
    EXPECT_EQ(form->widget("BitBtn3")->toolTip(), QStringLiteral("キー：N"));
    // a held key's repeats press nothing
    QKeyEvent held(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"), true);
    QApplication::sendEvent(form->widget("BitBtn2"), &held);
    EXPECT_TRUE(g->w.start_box.visible);
    // a key during a pause is dropped, not delayed
    QTimer::singleShot(10, form.get(), [&] { QTest::keyClick(form.get(), Qt::Key_Space); });
    form->pause(80);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g->w.start_box.visible) << "the key inside the pause ran CONTINUE";
    // Space on the title is CONTINUE: the road's すすむ lies under the title, covered
    QTest::keyClick(form.get(), Qt::Key_Space);
    EXPECT_FALSE(g->w.start_box.visible);
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    // on the road Space is すすむ; B is もどる, refused while hidden
    g->w.back_b.visible = false;
    const i32 at = g->my.distance;
    QTest::keyClick(form.get(), Qt::Key_B);
    EXPECT_EQ(g->my.distance, at);
    // in battle the road is hidden and Space swings the sword
    hide_road_buttons(*g);
    g->t.in_battle = false;
    form->kick();
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_EQ(g->w.moji_l.caption, "剣をふってみた");
}

// Every command by key, one key one button: the sword's own K beside すすむ, the item list's
// pick by the arrows, Home and End, its use by Enter; Escape closes a scene as its close box.
TEST_F(WindowTest, TheKeysPlayEveryCommandEachOnItsOneButton) {
    EXPECT_EQ(form->widget("ken_b")->toolTip(),
              QStringLiteral("キー：K（すすむが無い時は Space / Enter も）"));
    EXPECT_EQ(form->widget("list_l")->toolTip(), QStringLiteral("キー：↑ / ↓ / Home / End"));
    EXPECT_EQ(form->widget("Button30")->toolTip(), QStringLiteral("キー：O / Enter"));
    EXPECT_EQ(form->widget("go_b")->focusPolicy(), Qt::NoFocus);  // no ring on another button
    form->press("BitBtn2");
    g->t.in_battle = false;
    g->w.yes_box.visible = false;
    g->my.item_count.fill(0);
    for (int i : {0, 19, 36}) g->my.item_count[std::size_t(i)] = 2;  // パン, 薬草, 畑の種
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    // K swings with すすむ in sight; Space would walk on
    const i32 at = g->my.distance;
    QTest::keyClick(form.get(), Qt::Key_K);
    EXPECT_EQ(g->w.moji_l.caption, "剣をふってみた");
    EXPECT_EQ(g->my.distance, at);
    QTest::keyClick(form.get(), Qt::Key_I);
    ASSERT_TRUE(g->w.list_box.visible);
    struct Step {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                 {Qt::Key_Home, 0}, {Qt::Key_Up, 0},   {Qt::Key_End, 2}};
    for (const Step& st : steps) {
        QTest::keyClick(form.get(), st.key);
        EXPECT_EQ(g->w.list_l.selected, st.row) << st.key;
    }
    EXPECT_EQ(g->t.selected_item, 36);
    EXPECT_EQ(g->w.about_l.caption, "◆2個\r◆通常ITEM");
    QTest::keyClick(form.get(), Qt::Key_Up);  // 薬草
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_EQ(g->my.item_count[19], 1) << "Enter did not use the picked item";
    EXPECT_EQ(g->my.distance, at) << "Enter walked on with the item box open";
    // Escape closes a scene as the close box does
    form->run([&] { play_story(*g, 1); });
    QWidget* story = form->widget("story.ok_b")->window();
    ASSERT_TRUE(story->isVisible());
    QTest::keyClick(story, Qt::Key_Escape);
    EXPECT_FALSE(g->w.story.visible);
    EXPECT_EQ(g->scene.story_line, 0);
    EXPECT_TRUE(form->isVisible());
}

// Ctrl+Q is the close box: the closing sequence, money halved in battle, the save.
TEST_F(WindowTest, CtrlQClosesTheGameAsTheCloseBoxDoes) {
    form->press("BitBtn2");
    g->my.gold = 1000;
    g->t.in_battle = true;
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    Tmy saved;
    read_save(saved, slurp(root / "dat" / "my.dat"), "dat/my.dat");
    EXPECT_EQ(saved.gold, 500);
}

// A press made while a handler pauses is kept, the last one only, and given when the handler
// returns if its button can still be clicked; a held key's repeats keep nothing.
TEST_F(WindowTest, APressDuringAPauseIsKeptAndGivenAfterTheHandler) {
    form->press("BitBtn2");
    g->t.in_battle = false;
    g->w.yes_box.visible = false;
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    const auto pausing = [&](
                             const std::function<void()>& during,
                             const std::function<void()>& then = [] {}) {
        QTimer::singleShot(10, form.get(), during);
        form->run([&] {
            g->pause(80);
            then();
        });
    };
    // a key: すすむ runs once, after the pause
    const i32 at = g->my.distance;
    bool walked_inside = false;
    pausing([&] {
        QTest::keyClick(form.get(), Qt::Key_Space);
        walked_inside = g->my.distance != at;
    });
    EXPECT_FALSE(walked_inside);
    ASSERT_TRUE(wait_for([&] { return !form->busy(); }));
    EXPECT_EQ(g->my.distance, at + 1);
    // a second press replaces the first: the sword, not すすむ
    calm_road(*g);
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    g->w.moji_l.caption.clear();
    const i32 then = g->my.distance;
    ASSERT_EQ(g->w.blocked(g->w.go_b), "");
    ASSERT_EQ(g->w.blocked(g->w.ken_b), "");
    pausing([&] {
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTest::mouseClick(form->widget("ken_b"), Qt::LeftButton);
    });
    EXPECT_EQ(g->my.distance, then);
    EXPECT_EQ(g->w.moji_l.caption, "剣をふってみた");
    // repeats of a held key keep nothing
    const i32 still = g->my.distance;
    pausing([&] {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(form.get(), &held);
    });
    EXPECT_EQ(g->my.distance, still);
    // a press whose button is gone when the handler returns is dropped
    ASSERT_TRUE(g->w.back_b.visible);
    pausing([&] { QTest::keyClick(form.get(), Qt::Key_B); },  // もどる, hidden meanwhile
            [&] { g->w.back_b.visible = false; });
    EXPECT_EQ(g->my.distance, still);
    // a press during a bare pause, outside any handler, is still dropped, not kept
    QTimer::singleShot(10, form.get(), [&] { QTest::keyClick(form.get(), Qt::Key_Space); });
    form->pause(60);
    form->run([] {});
    EXPECT_EQ(g->my.distance, still);
}

// The italic badges keep the top of their last glyph inside their box.
TEST_F(WindowTest, TheItalicBadgesKeepTheirLastGlyphInside) {
    form->press("BitBtn2");
    g->my.combo = 99;
    g->t.brain = 2;
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    for (const char* name : {"combo_l", "nou_l"}) {
        QWidget* l = form->widget(name);
        ASSERT_TRUE(l->isVisible()) << name;
        const QImage img = l->grab().toImage();
        const QRgb bg = img.pixel(0, img.height() - 1);  // left of the right-aligned text
        bool ink = false;
        for (int y = 0; y < img.height(); ++y) ink = ink || img.pixel(img.width() - 1, y) != bg;
        EXPECT_FALSE(ink) << name << ": the last glyph reaches the right edge";
    }
    shot("ui_badges.png");
}

TEST_F(WindowTest, NewGameAnsweredNoKeepsTheTitle) {
    screen.answers = {false};
    form->press("BitBtn3");
    EXPECT_TRUE(form->widget("start_box")->isVisible());
}

TEST_F(WindowTest, TheRefreshRestsWhenIdleAndCatchesUpAfterAHandler) {
    form->press("BitBtn2");  // CONTINUE
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    // a change made by a handler reaches the screen once Timer1 is turned on again
    g->my.gold = 77;
    g->my.hp = g->my.max_hp + 50;  // the refresh restores the bound too
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(form->text_of("gold_l"), QStringLiteral("GOLD:77円"));
    EXPECT_EQ(g->my.hp, g->my.max_hp);
}

TEST_F(WindowTest, ClicksDuringAPauseAreDroppedNotDelayed) {
    QWidget* cont = form->widget("BitBtn2");
    QTimer::singleShot(10, cont, [cont] { QTest::mouseClick(cont, Qt::LeftButton); });
    form->pause(80);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g->w.start_box.visible) << "the click inside the pause ran CONTINUE";
    QTest::mouseClick(cont, Qt::LeftButton);
    EXPECT_FALSE(g->w.start_box.visible);
}

TEST_F(WindowTest, ACloseDuringAHandlerWaitsUntilItReturns) {
    bool open_inside = false;
    screen.on_box = [&](const std::string& text) {
        if (text.rfind("新しくゲーム", 0) != 0) return;
        form->close();  // the player closes the window while the question is up
        open_inside = form->isVisible();
    };
    screen.answers = {true};
    form->press("BitBtn3");
    EXPECT_TRUE(open_inside);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(screen.shown.size(), 2u);
    EXPECT_EQ(screen.shown[1], "オートセーブ完了、またしてね");
    EXPECT_TRUE(fs::exists(root / "dat" / "my.dat"));
}

// A scene of the built game: the main window hides while it plays and comes back after it.
TEST_F(WindowTest, AScenePlaysInTheStoryWindowWhileTheMainWindowHides) {
    form->press("BitBtn2");
    ASSERT_TRUE(form->isVisible());
    QWidget* ok = form->widget("story.ok_b");
    QWidget* story = ok->window();
    bool hidden_while_typing = false;
    QTimer::singleShot(300,
                       [&] { hidden_while_typing = !form->isVisible() && story->isVisible(); });
    form->run([&] { play_story(*g, 1); });
    EXPECT_TRUE(hidden_while_typing);  // already during the zoom
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(story->isVisible());
    EXPECT_EQ(story->windowTitle(), QStringLiteral("STORY MODE BOX"));
    EXPECT_EQ(story->size(), QSize(433, 307));
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(form->text_of("story.moji_l"), QStringLiteral("今日も、日は昇らなかったか・・・。"));
    story->grab().save(QString::fromStdString(std::string(SHOT_DIR "/ui_story.png")));

    QTest::mouseClick(ok, Qt::LeftButton);  // OK types the next line
    EXPECT_EQ(g->scene.story_line, 3);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(form->text_of("story.moji_l").startsWith(QStringLiteral("夜が明けなくなって")));

    story->close();  // the close box ends the scene
    EXPECT_FALSE(story->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(g->w.story.visible);
    EXPECT_EQ(g->scene.story_line, 0);
}

// A stop signal closes the main window as its close box would, though it is hidden while a
// scene plays: the hero is saved, and the story window goes with the game.
TEST_F(WindowTest, AGameClosedDuringASceneIsSavedAndItsStoryWindowGoes) {
    form->press("BitBtn2");
    form->run([&] { play_story(*g, 1); });
    QWidget* story = form->widget("story.ok_b")->window();
    ASSERT_TRUE(story->isVisible());
    g->my.gold = 4321;
    form->close();
    EXPECT_FALSE(story->isVisible());
    std::ifstream in(root / "dat" / "my.dat", std::ios::binary);
    Tmy saved;
    read_save(saved, std::string(std::istreambuf_iterator<char>(in), {}), "my.dat");
    EXPECT_EQ(saved.gold, 4321);
}

// The real question box: Escape and its close box both answer No, so the plot stays unbought.
TEST_F(WindowTest, AQuestionClosedWithEscapeOrItsCloseBoxIsNo) {
    screen.answers = {true};
    form->press("BitBtn3");
    screen.scripted = false;
    for (bool escape : {true, false}) {
        g->my.distance = 22;
        g->my.gold = 1000;
        refresh_status(*g);
        bool seen = false;
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            seen = box != nullptr;
            if (!box) return;
            if (escape) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->close();
            }
        });
        form->press("tochi_b");
        EXPECT_TRUE(seen);
        EXPECT_EQ(g->my.land[22], 0) << (escape ? "Escape" : "close box");
        EXPECT_EQ(g->my.gold, 1000);
    }
}

// A stop request (a logout) while a real question is up: the box closes as No, the handler
// returns, and the window closes saving what stands: for NEW GAME's question, the loaded
// game; for the purchase question, the hero without the plot.
class Stop : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Stop, ClosesTheOpenQuestionAsNoAndSavesWhatStands) {
    const bool in_play = GetParam();
    const std::string before = slurp(root / "dat" / "my.dat");
    if (in_play) {
        form->press("BitBtn2");
        g->my.distance = 22;
        g->my.gold = 1000;
        refresh_status(*g);
    }
    screen.scripted = false;
    bool seen = false;
    QTimer::singleShot(50, [&] {
        seen = QApplication::activeModalWidget() != nullptr;
        form->stop();
    });
    form->press(in_play ? "tochi_b" : "BitBtn3");
    EXPECT_TRUE(seen);
    ASSERT_TRUE(wait_for([&] { return !form->isVisible(); }));
    Tmy saved;
    read_save(saved, slurp(root / "dat" / "my.dat"), "dat/my.dat");
    if (in_play) {
        EXPECT_EQ(saved.land[22], 0);
        EXPECT_EQ(saved.gold, 1000);
        EXPECT_EQ(saved.distance, 22);
    } else {
        EXPECT_TRUE(g->w.start_box.visible);  // still at the title: no new game
        EXPECT_EQ(slurp(root / "dat" / "my.dat"), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Questions, Stop, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Purchase" : "NewGame");
});

TEST_F(WindowTest, TheCannotSaveQuestionHasNoAsItsDefault) {
    screen.scripted = false;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            def = box->standardButton(box->defaultButton());
            box->done(QMessageBox::Yes);
        }
    });
    EXPECT_TRUE(g->confirm("セーブできないまま終了しますか？", true));
    EXPECT_EQ(def, QMessageBox::No);
}

// NEW GAME's question erases the hero at the next save: N then Enter answers No.
TEST_F(WindowTest, NewGamesQuestionHasNoAsItsDefault) {
    screen.scripted = false;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            def = box->standardButton(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    QTest::keyClick(form.get(), Qt::Key_N);
    EXPECT_EQ(def, QMessageBox::No);
    EXPECT_TRUE(g->w.start_box.visible) << "Enter started a new game";
}

TEST_F(WindowTest, TheItemBoxWidensTheWindowAndTheOfferBoxCoversTheButtons) {
    form->press("BitBtn2");
    g->w.width = 373;
    g->w.list_box.visible = true;
    g->w.list_l.rows = {"やくそう", "パン", "きずぐすり"};
    g->w.list_l.selected = 1;
    g->w.yes_box.visible = true;
    g->w.yes_box.caption = "旅人の品を買う？";
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(form->size(), QSize(367, 317));
    EXPECT_EQ(form->widget("list_l")->geometry(), QRect(4, 12, 101, 213));
    EXPECT_EQ(form->widget("list_box")->geometry().topLeft(), QPoint(256, 0));
    EXPECT_EQ(form->text_of("yes_box"), QStringLiteral("旅人の品を買う？"));
    EXPECT_EQ(form->text_of("Button32"), QStringLiteral("はい"));
    shot("ui_boxes.png");
    g->w.width = 263;
    g->w.list_box.visible = false;
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(form->size(), QSize(257, 317));
}

// Every row of the item list shows its text whole: as much ink in its 11 pixel row as the
// same text drawn in the same font with room to spare.
TEST_F(WindowTest, TheItemListsRowsKeepTheirGlyphsWhole) {
    form->press("BitBtn2");
    g->w.width = 373;
    g->w.list_box.visible = true;
    const std::vector<std::string> rows = {"やくそう", "パン", "ぎん"};
    g->w.list_l.rows = rows;
    g->w.list_l.selected = -1;
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    auto* list = qobject_cast<QListWidget*>(form->widget("list_l"));
    ASSERT_NE(list, nullptr);
    const QImage img = list->viewport()->grab().toImage();
    const QRgb bg = img.pixel(img.width() - 1, img.height() - 1);
    for (int row = 0; row < int(rows.size()); ++row) {
        const QRect r = list->visualItemRect(list->item(row));
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) ink += img.pixel(x, y) != bg;
        QImage room(r.width(), 3 * r.height(), QImage::Format_RGB32);
        room.fill(Qt::black);
        {
            QPainter p(&room);
            p.setFont(list->font());
            p.setPen(QColor(0x00, 0xAC, 0xFF));
            p.drawText(QPoint(2, r.height() * 2), QString::fromStdString(rows[std::size_t(row)]));
        }
        int whole = 0;
        for (int y = 0; y < room.height(); ++y)
            for (int x = 0; x < room.width(); ++x) whole += room.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(ink, whole) << rows[std::size_t(row)];
    }
}

TEST_F(WindowTest, TheTemplesRebirthBoxCoversThePlayAreaWithItsJobs) {
    form->press("BitBtn2");
    g->t.in_battle = false;
    g->w.yes_box.visible = false;
    g->my.distance = 60;
    g->my.land[60] = 12;
    g->my.stones = 51;
    g->my.boss_stage = 2;
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    QTest::mouseClick(form->widget("tochi_b"), Qt::LeftButton);
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(form->size(), QSize(367, 317));
    QWidget* box = form->widget("job_box");
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry(), QRect(0, 0, 365, 286));
    for (const char* name : {"Button2", "Button43", "Button13", "job_b3", "Button38"}) {
        QWidget* b = form->widget(name);
        EXPECT_TRUE(b->isVisible()) << name;
        EXPECT_EQ(b->size(), QSize(77, 25)) << name;
    }
    EXPECT_FALSE(form->widget("job_ex_b")->isVisible());
    EXPECT_EQ(form->widget("Button23")->toolTip(),
              QStringLiteral("通常の敵からもアイテムを取得できる可能性を生みます\nキー：D"));
    EXPECT_TRUE(form->text_of("moji_l2").startsWith(QStringLiteral("どの人生を送りますか？")));
    shot("ui_rebirth_temple.png");
    QTest::mouseClick(form->widget("Button14"), Qt::LeftButton);
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(form->size(), QSize(257, 317));
}

TEST_F(WindowTest, TheItemListShowsTheRowsAndAClickPicksThroughTheGate) {
    form->press("BitBtn2");
    g->t.in_battle = false;
    g->w.yes_box.visible = false;
    g->my.item_count.fill(0);
    g->my.item_count[0] = 2;   // パン
    g->my.item_count[19] = 1;  // 薬草
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    QTest::mouseClick(form->widget("item_b"), Qt::LeftButton);
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    auto* list = qobject_cast<QListWidget*>(form->widget("list_l"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("パン"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("薬草"));
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 11);
    QWidget* rows = list->viewport();
    QTest::mouseClick(rows, Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(g->t.selected_item, 19);
    EXPECT_EQ(g->w.about_l.caption, "◆1個\r◆通常ITEM");
    shot("ui_item_list.png");
    EXPECT_TRUE(form->text_of("about_l").startsWith(QStringLiteral("◆1個")));
    // a click below the last row picks nothing new, yet reads the picked row again
    g->my.item_count[19] = 5;
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(20, rows->height() - 5));
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(g->w.list_l.selected, 1);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(g->t.selected_item, 19);
    EXPECT_EQ(g->w.about_l.caption, "◆5個\r◆通常ITEM");
    // and so does a click on the row already picked
    g->my.item_count[19] = 4;
    QTest::mouseClick(rows, Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(g->w.about_l.caption, "◆4個\r◆通常ITEM");
    QTest::mouseClick(form->widget("BitBtn5"), Qt::LeftButton);
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    EXPECT_EQ(form->size(), QSize(257, 317));
}

// Switching between the two lists with the box open and a row picked repaints every row: each
// row's pixels are those of a list built afresh from the model, and a click on a row picks
// the item it shows.
TEST_F(WindowTest, SwitchingListsRepaintsEveryRowAsTheModelHasIt) {
    form->press("BitBtn2");
    g->t.in_battle = false;
    g->w.yes_box.visible = false;
    g->my.item_count.fill(0);
    for (int i : {0, 19, 36}) g->my.item_count[std::size_t(i)] = 1;  // パン, 薬草, 畑の種
    g->my.item_count[77] = 1;                                        // 古い銀貨, rare
    form->kick();
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    auto* list = qobject_cast<QListWidget*>(form->widget("list_l"));
    ASSERT_NE(list, nullptr);
    // a list built afresh over the same model: how the rows must look
    QWidget host;
    host.resize(400, 400);
    host.show();
    std::vector<QWidget*> touched;
    ui::Controls fresh(
        &host, Form::main, *g, screen, [](const std::string&) {}, [](const std::string&, int) {});
    auto same_rows = [&](const char* when) {
        ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); })) << when;
        QCoreApplication::processEvents();
        touched.clear();
        fresh.sync(false, touched);
        QCoreApplication::processEvents();
        auto* want = qobject_cast<QListWidget*>(fresh.widget("list_l"));
        ASSERT_EQ(list->count(), int(g->w.list_l.rows.size())) << when;
        // what the window shows on the screen, not the list painted anew
        QWidget* rows = list->viewport();
        const QPoint at = rows->mapTo(form.get(), QPoint(0, 0));
        const QImage have_img =
            form->screen()
                ->grabWindow(form->winId(), at.x(), at.y(), rows->width(), rows->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage want_img =
            want->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(have_img.size(), want_img.size()) << when;
        have_img.save(QString::fromStdString(std::string(SHOT_DIR "/have_") + when + ".png"));
        want_img.save(QString::fromStdString(std::string(SHOT_DIR "/want_") + when + ".png"));
        for (int row = 0; row < list->count(); ++row) {
            EXPECT_EQ(list->item(row)->text(),
                      QString::fromStdString(g->w.list_l.rows[std::size_t(row)]))
                << when;
            const QRect r = list->visualItemRect(list->item(row));
            EXPECT_EQ(have_img.copy(r), want_img.copy(r))
                << when << ": row " << row << " shows something else than "
                << g->w.list_l.rows[std::size_t(row)];
        }
    };
    const auto click_row = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    form->press("item_b");
    same_rows("ITEM");
    click_row(2);
    same_rows("ITEM, row 2 picked");
    EXPECT_EQ(g->t.selected_item, 36);
    form->press("item_b2");
    same_rows("REA ITEM after ITEM");
    click_row(0);
    EXPECT_EQ(g->t.selected_item, 77);
    form->press("item_b");
    same_rows("ITEM after REA ITEM");
    click_row(1);
    same_rows("ITEM, row 1 picked");
    EXPECT_EQ(g->t.selected_item, 19);
}

TEST_F(WindowTest, AFlashShowsEveryStepWhileItsPausesRun) {
    form->press("BitBtn2");
    ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); }));
    // look at the middle of the picture area every few milliseconds during the flash
    int red = 0, dark = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QRgb px = form->grab(QRect(60, 60, 1, 1)).toImage().pixel(0, 0);
        red += px == qRgb(255, 0, 0);
        dark += px == qRgb(0, 0, 0);
    });
    look.start(3);
    flash_enemy(*g);
    look.stop();
    EXPECT_GT(red, 0) << "the red frame behind the hidden picture never showed";
    EXPECT_GT(dark, 0) << "the (black) picture never showed between the red steps";
    EXPECT_EQ(form->grab(QRect(60, 60, 1, 1)).toImage().pixel(0, 0), qRgb(0, 0, 0));
}

TEST_F(WindowTest, ThePictureAreaShowsTheCornerTwelveFold) {
    ui::QtScreen s;
    QImage& bak = s.image(Img::bak);
    bak = QImage(16, 16, QImage::Format_RGB32);
    bak.fill(Qt::black);
    bak.setPixel(0, 0, qRgb(255, 0, 0));
    bak.setPixel(1, 0, qRgb(0, 255, 0));
    bak.setPixel(10, 0, qRgb(0, 0, 255));  // outside the corner: never shown
    s.stretch_copy(Img::cg, {0, 0, 120, 120}, Img::bak, {0, 0, 10, 10});
    const QImage& cg = s.image(Img::cg);
    EXPECT_EQ(cg.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(cg.pixel(11, 11), qRgb(255, 0, 0));
    EXPECT_EQ(cg.pixel(12, 0), qRgb(0, 255, 0));
    EXPECT_EQ(cg.pixel(119, 0), qRgb(0, 0, 0));
    EXPECT_TRUE(s.take_dirty(Img::cg));
    EXPECT_FALSE(s.take_dirty(Img::cg));
}

// The footsteps' and the staff roll's texts are sized in points: a size of 12 sets its
// cell, painted with the brush, 16 pixels and more tall.
TEST_F(WindowTest, APictureTextOfSizeTwelveIsSixteenPixelsTall) {
    ui::QtScreen s;
    s.image(Img::cg).fill(Qt::black);
    s.set_brush(Img::cg, 0x0000FF);
    s.text_out(Img::cg, 10, 20, "ザッ", 0xFFFFFF, 12, false);
    const QImage& cg = s.image(Img::cg);
    int top = -1, bottom = -1;
    for (int y = 0; y < cg.height(); ++y)
        if (cg.pixel(10, y) != qRgb(0, 0, 0)) {
            if (top < 0) top = y;
            bottom = y;
        }
    EXPECT_EQ(top, 20);
    EXPECT_GE(bottom - top + 1, 16);
}

// At a zoom the staff roll's (and the footsteps') texts are drawn at the window's size, not
// enlarged from one: their edges are finer than the zoom's blocks, and the roll's scroll
// carries them up; a picture over the whole area lets the sharp copy go.
TEST_F(WindowTest, PictureTextsAreSharpAtTheZoomAndScrollWithTheRoll) {
    ui::QtScreen s;
    s.set_zoom(3);
    s.image(Img::hai).fill(Qt::black);
    s.set_brush(Img::hai, 0x000000);
    EXPECT_EQ(&s.on_screen(Img::hai), &s.image(Img::hai));  // no text yet: the image itself
    s.text_out(Img::hai, 0, 180, "スタッフ", 0xFFFFFF, 12, true);
    const QImage& big = s.on_screen(Img::hai);
    ASSERT_EQ(big.size(), QSize(900, 600));
    // some 3 x 3 block of the text is not one colour: it was drawn at three times the size
    const auto blocky = [](const QImage& img, int top, int bottom) {
        for (int y = top; y + 3 <= bottom; y += 3)
            for (int x = 0; x + 3 <= img.width(); x += 3)
                for (int k = 1; k < 9; ++k)
                    if (img.pixel(x + k % 3, y + k / 3) != img.pixel(x, y)) return false;
        return true;
    };
    EXPECT_FALSE(blocky(big, 540, 600));
    const QImage before = big.copy(0, 540, 900, 48);
    // the roll's scroll: the whole picture one pixel up, the texts with it
    s.stretch_copy(Img::hai, {0, 0, 300, 199}, Img::hai, {0, 1, 300, 200});
    EXPECT_EQ(s.on_screen(Img::hai).copy(0, 537, 900, 48), before);
    // the picture of a scene over the whole area
    s.stretch_copy(Img::hai, {0, 0, 300, 200}, Img::hai_bak, {0, 0, 10, 10});
    EXPECT_EQ(&s.on_screen(Img::hai), &s.image(Img::hai));
}

// The message boxes and the tooltips are drawn at the window's zoom.
TEST_F(WindowTest, MessageBoxesAndTooltipsGrowWithTheZoom) {
    screen.scripted = false;
    const auto box_font = [&] {
        int px = 0;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                px = QFontInfo(box->font()).pixelSize();
                box->done(QMessageBox::Ok);
            }
        });
        g->info("宿屋に泊まった");
        return px;
    };
    const int one = box_font();
    const QFont tip_one = QToolTip::font();
    ASSERT_GT(one, 0);
    form->set_zoom(3);
    EXPECT_EQ(box_font(), 3 * one);
    EXPECT_EQ(QFontInfo(QToolTip::font()).pixelSize(), 3 * QFontInfo(tip_one).pixelSize());
    form->set_zoom(1);
    EXPECT_EQ(box_font(), one);
}

TEST_F(WindowTest, ACopyOntoItselfReadsThePictureAsItWasBefore) {
    ui::QtScreen s;
    QImage& cg = s.image(Img::cg);
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 120; ++y) cg.setPixel(x, y, qRgb(x, y, 0));
    // shrink the left half onto the overlapping middle: every pixel comes from the old image
    s.stretch_copy(Img::cg, {30, 0, 90, 120}, Img::cg, {0, 0, 120, 120});
    EXPECT_EQ(cg.pixel(30, 5), qRgb(0, 5, 0));
    EXPECT_EQ(cg.pixel(31, 5), qRgb(2, 5, 0));
    EXPECT_EQ(cg.pixel(89, 5), qRgb(118, 5, 0));
}

TEST_F(WindowTest, AnEnlargementOntoItselfRepeatsTheOldRowsNotTheNewOnes) {
    ui::QtScreen s;
    QImage& cg = s.image(Img::cg);
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 120; ++y) cg.setPixel(x, y, qRgb(x, y, 0));
    // the middle rows stretched three times down over the whole: each row shown three
    // times, every one from the image before the copy, none from a row the copy just wrote
    s.stretch_copy(Img::cg, {0, 0, 120, 120}, Img::cg, {0, 40, 120, 80});
    for (int y : {0, 1, 2, 3, 60, 119}) EXPECT_EQ(cg.pixel(7, y), qRgb(7, 40 + y / 3, 0)) << y;
}

// A stretched copy as it was first written, pixel by pixel with a division each: the copy
// the title makes 200 times a second must give the same pixels.
QImage stretched_pixel_by_pixel(QImage to, const QImage& from, Rect d, Rect s) {
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return to;
    const int nx = dw < 0 ? -dw : dw, ny = dh < 0 ? -dh : dh;
    const int asw = sw < 0 ? -sw : sw, ash = sh < 0 ? -sh : sh;
    const bool flip_x = (dw < 0) != (sw < 0), flip_y = (dh < 0) != (sh < 0);
    const int dx0 = dw < 0 ? d.right : d.left, dy0 = dh < 0 ? d.bottom : d.top;
    const int sx0 = sw < 0 ? s.right : s.left, sy0 = sh < 0 ? s.bottom : s.top;
    for (int j = 0; j < ny; ++j) {
        const int y = dy0 + j;
        if (y < 0 || y >= to.height()) continue;
        int sj = int((long long)j * ash / ny);
        if (flip_y) sj = ash - 1 - sj;
        const int sy = sy0 + sj;
        for (int i = 0; i < nx; ++i) {
            const int x = dx0 + i;
            if (x < 0 || x >= to.width()) continue;
            int si = int((long long)i * asw / nx);
            if (flip_x) si = asw - 1 - si;
            const int sx = sx0 + si;
            const bool in = sy >= 0 && sy < from.height() && sx >= 0 && sx < from.width();
            to.setPixel(x, y, in ? from.pixel(sx, sy) : 0xFF000000u);
        }
    }
    return to;
}

struct Stretch {
    const char* name;
    Rect d, s;
};

struct StretchedCopy : ::testing::TestWithParam<Stretch> {};

TEST_P(StretchedCopy, GivesThePixelsOfACopyPixelByPixel) {
    ui::QtScreen screen;
    QImage& from = screen.image(Img::op1);
    from = QImage(208, 125, QImage::Format_RGB32);
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < 208; ++x) from.setPixel(x, y, qRgb(x, y * 2, (x * y) & 255));
    QImage& to = screen.image(Img::op_cg);
    to.fill(qRgb(9, 9, 9));
    const QImage want = stretched_pixel_by_pixel(to, from, GetParam().d, GetParam().s);
    screen.stretch_copy(Img::op_cg, GetParam().d, Img::op1, GetParam().s);
    EXPECT_EQ(screen.image(Img::op_cg), want);

    // the built-in title picture, read as it stands (one byte a pixel through its colours),
    // gives the pixels of its 32-bit form
    ui::QtScreen fresh;
    const QImage built_in = ui::builtin_image("op2", {208, 125});
    fresh.image(Img::op_cg).fill(qRgb(9, 9, 9));
    const QImage want_built_in = stretched_pixel_by_pixel(
        fresh.image(Img::op_cg), built_in.convertToFormat(QImage::Format_RGB32), GetParam().d,
        GetParam().s);
    fresh.stretch_copy(Img::op_cg, GetParam().d, Img::op2, GetParam().s);
    EXPECT_EQ(fresh.image(Img::op_cg), want_built_in);
    // and drawing on it first makes it 32-bit, the drawing kept
    fresh.set_brush(Img::op2, kRed);
    fresh.fill_rect(Img::op2, {0, 0, 8, 8});
    EXPECT_EQ(fresh.image(Img::op2).format(), QImage::Format_RGB32);
    EXPECT_EQ(fresh.image(Img::op2).pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(fresh.image(Img::op2).pixel(100, 60), built_in.pixel(100, 60));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StretchedCopy,
    ::testing::Values(Stretch{"TheTitleFrame", {0, 0, 249, 249}, {0, 0, 208, 125}},
                      Stretch{"ACrop", {0, 0, 249, 249}, {37, 12, 180, 111}},
                      Stretch{"MirroredAcross", {249, 0, 0, 249}, {0, 0, 208, 125}},
                      Stretch{"MirroredFromTheSource", {0, 0, 249, 249}, {208, 125, 0, 0}},
                      Stretch{"PartlyOutsideTheCanvas", {-30, 200, 300, 400}, {0, 0, 208, 125}},
                      Stretch{"PartlyOutsideThePicture", {0, 0, 249, 249}, {-20, -10, 260, 140}},
                      Stretch{"Shrunk", {10, 10, 60, 40}, {0, 0, 208, 125}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, AMissingPictureLeavesASmallBlackOne) {
    ui::QtScreen s;
    EXPECT_FALSE(s.load_picture(Img::bak, (root / "cg" / "no-such.bmp").string()));
    EXPECT_EQ(s.image(Img::bak).size(), QSize(10, 10));
    EXPECT_EQ(s.image(Img::bak).pixel(5, 5), qRgb(0, 0, 0));
}

TEST_F(WindowTest, APictureThatIsAFifoOrAFolderIsRefusedAtOnce) {
    ui::QtScreen s;
    ASSERT_EQ(::mkfifo((root / "cg" / "fifo.bmp").c_str(), 0644), 0);
    fs::create_directory(root / "cg" / "folder.bmp");
    for (const char* f : {"fifo.bmp", "folder.bmp"}) {
        EXPECT_FALSE(s.load_picture(Img::bak, (root / "cg" / f).string())) << f;
        EXPECT_EQ(s.image(Img::bak).size(), QSize(10, 10));
    }
}

// A control's widget is made the first time it shows, or is asked for: however late and in
// whatever order, it lies over the controls listed before it on the same box and under those
// listed after it, and the title's settings button stays over the title.
TEST_F(WindowTest, WidgetsMadeLateLieInTheOrderOfTheControls) {
    form->press("BitBtn2");  // play: its widgets made after the title's
    // the rest asked for last first
    for (auto r = kControls.rbegin(); r != kControls.rend(); ++r) {
        if (r->kind != Kind::timer) {
            ASSERT_NE(form->widget(r->name), nullptr) << r->name;
        }
    }
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind == Kind::timer) continue;
        const QWidget* a = form->widget(kControls[i].name);
        const QObjectList& on = a->parentWidget()->children();
        for (std::size_t j = i + 1; j < kControls.size(); ++j) {
            if (kControls[j].kind == Kind::timer) continue;
            const QWidget* b = form->widget(kControls[j].name);
            if (b->parentWidget() == a->parentWidget()) {
                EXPECT_LT(on.indexOf(a), on.indexOf(b))
                    << kControls[i].name << " under " << kControls[j].name;
            }
        }
    }
    g->w.start_box.visible = true;
    form->sync(true);
    const QObjectList& title = form->widget("start_box")->children();
    const auto* top = qobject_cast<const QPushButton*>(title.last());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->objectName().isEmpty());  // the window's own, not a control of the game
    EXPECT_EQ(top->text(), QStringLiteral("設定"));
}

TEST_F(WindowTest, FoodBarWithoutAPositiveMaximumIsEmpty) {
    form->press("BitBtn2");
    struct Row {
        const char* name;
        i32 food, food_max;
        bool filled;
    } rows[] = {{"full", 100, 100, true},
                {"none", 0, 100, false},
                {"max 0", 0, 0, false},
                {"max -5", -5, -5, false}};
    for (const Row& r : rows) {
        g->my.food = r.food;
        g->my.food_max = r.food_max;
        form->kick();
        ASSERT_TRUE(wait_for([&] { return !form->timer1_active(); })) << r.name;
        const QImage bar = form->widget("food_l")->grab().toImage();
        EXPECT_EQ(bar.pixel(1, 4) != qRgb(0x00, 0x0C, 0x1A), r.filled) << r.name;
    }
}

}  // namespace
}  // namespace sol::test

int main(int argc, char** argv) {
    // run without a display (also when ctest lists the tests at build time)
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir = "/tmp/solberion-xdg-" + std::to_string(getuid());
        mkdir(dir.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    QApplication app(argc, argv);
    sol::ui::install_fonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
