// The window in English: every caption drawn in English while the model keeps the Japanese
// the rules read, the language changed at once, screenshots at 1x and 3x, and every English
// text each control can show measured with the control's own font at every zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTextLayout>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "app/help.h"
#include "app/settings.h"
#include "combat/spawn.h"
#include "core/headless.h"
#include "core/plots.h"
#include "folder_fixture.h"
#include "inventory/item_list.h"
#include "io/settings.h"
#include "screen/display.h"
#include "screen/story.h"
#include "session/language.h"
#include "session/startup.h"
#include "small_game.h"
#include "ui/controls.h"
#include "ui/form1.h"
#include "ui/language.h"
#include "ui/qt_screen.h"
#include "ui/side_windows.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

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

struct EnglishWindow : ::testing::Test {
    fs::path root;
    ScriptedRandom rng{7};
    ui::QtScreen screen;
    NullAudio audio;
    std::unique_ptr<Game> g;
    std::unique_ptr<ui::TForm1> form;

    EnglishWindow() {
        char tmpl[] = "/tmp/solberion-en-XXXXXX";
        root = mkdtemp(tmpl);
        make_game_folder(GAME_DIR, root);
        fs::create_directory_symlink(fs::absolute(GAME_DIR) / "locale", root / "locale");
        screen.scripted = true;
        g = std::make_unique<Game>(rng, screen, audio, root);
        screen.game = g.get();
        EXPECT_EQ(set_language(*g, Lang::en), "");
        form = std::make_unique<ui::TForm1>(*g, screen);
        FormCreate(*g);
        form->start();
        settle();
    }
    ~EnglishWindow() override {
        form.reset();
        set_language(*g, Lang::ja);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void settle() {
        form->kick();
        wait_for([&] { return !form->timer1_active(); });
    }
    // Out of the title onto the road.
    void play() {
        form->press("BitBtn2");
        settle();
    }
    void shot(QWidget* w, const std::string& name, int zoom) {
        form->set_zoom(zoom);
        settle();
        w->grab().save(QString::fromStdString(std::string(SHOT_DIR "/en_") + name + "_" +
                                              std::to_string(zoom) + "x.png"));
    }
    void shots(const std::string& name) {
        for (int z : {1, 3}) shot(form.get(), name, z);
        form->set_zoom(1);
    }
};

TEST_F(EnglishWindow, DrawsTheCaptionsInEnglishWhileTheModelKeepsTheJapanese) {
    ASSERT_FALSE(g->startup_failed);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Solberion ver1.5"));
    EXPECT_EQ(form->text_of("BitBtn2"), QStringLiteral("CONTINUE"));
    EXPECT_EQ(g->w.BitBtn2.caption, "COUTINUE");
    EXPECT_EQ(form->widget("Button2")->toolTip(), QStringLiteral("Raises your attack.\nKeys: 1"));
    EXPECT_EQ(form->text_of("Button2"), QString::fromStdString(g->shown().job_names[1]));
    play();
    g->my.distance = 5;
    g->my.land[5] = 0;
    refresh_status(*g);
    settle();
    EXPECT_EQ(form->text_of("go_b"), QStringLiteral("Forward"));
    EXPECT_EQ(form->text_of("tochi_b"), QStringLiteral("Buy this land"));
    EXPECT_EQ(g->w.tochi_b.caption, "この土地を買う");
}

TEST_F(EnglishWindow, JapaneseAgainAtOnceAndBack) {
    play();
    ASSERT_EQ(set_language(*g, Lang::ja), "");
    refresh_status(*g);
    settle();
    EXPECT_EQ(form->text_of("go_b"), QStringLiteral("すすむ"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ソルベリオン ver1.5"));
    EXPECT_TRUE(form->text_of("state_l").contains(QStringLiteral("距離:")));
    EXPECT_EQ(form->widget("Button2")->toolTip(), QStringLiteral("攻撃力が上がります。\nキー：1"));
    ASSERT_EQ(set_language(*g, Lang::en), "");
    refresh_status(*g);
    settle();
    EXPECT_EQ(form->text_of("go_b"), QStringLiteral("Forward"));
    EXPECT_TRUE(form->text_of("state_l").contains(QStringLiteral("Dist:")));
}

TEST_F(EnglishWindow, Screenshots) {
    shots("title");
    play();
    g->my.distance = 40;
    g->my.land[40] = 3;
    g->my.lv = 12;
    refresh_status(*g);
    shots("road");
    form->run([&] { spawn_enemy(*g); });
    settle();
    shots("battle");
    g->t.in_battle = false;
    show_road_buttons(*g);
    clear_picture(*g);
    g->my.item_count[0] = 3;
    g->my.item_count[19] = 1;
    refresh_status(*g);
    settle();
    form->press("item_b");
    g->w.list_l.selected = 0;
    form->run([&] { show_item_info(*g); });
    settle();
    shots("item_box");
    form->press("BitBtn5");
    g->my.land[40] = 12;
    g->my.stones = 120;
    g->my.lv = 60;
    g->my.boss_stage = 2;
    refresh_status(*g);
    settle();
    form->press("tochi_b");
    settle();
    shots("rebirth");
    form->press("Button14");
    settle();
    QWidget* story = form->widget("story.ok_b")->window();
    form->run([&] { play_story(*g, 1); });
    for (int z : {1, 3}) shot(story, "scene", z);
}

// ---- the settings and the help ------------------------------------------------------

// Whether a text holds a Japanese character: kana, kanji, or the full-width forms.
bool has_japanese(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) ||
            (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

// Every text a window beside the game shows: its title, and each label, box, button,
// choice, tooltip, name for assistive technology and page of text in it.
std::vector<QString> texts_of(QWidget* w) {
    std::vector<QString> out{w->windowTitle()};
    for (QWidget* c : w->findChildren<QWidget*>()) {
        out.push_back(c->toolTip());
        out.push_back(c->accessibleName());
        if (auto* l = qobject_cast<QLabel*>(c)) out.push_back(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(c)) out.push_back(b->text());
        if (auto* t = qobject_cast<QTextEdit*>(c)) out.push_back(t->toPlainText());
        if (auto* x = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < x->count(); ++i) out.push_back(x->itemText(i));
    }
    return out;
}

// The dialog of the form whose title is `title`, shown, or nullptr.
QDialog* dialog_titled(QWidget* form, const QString& title) {
    for (QDialog* d : form->findChildren<QDialog*>())
        if (d->isVisible() && d->windowTitle() == title) return d;
    return nullptr;
}

// The settings window and the help with their own settings file, in the test's folder.
struct SideWindows : EnglishWindow {
    std::string xdg_was;
    bool had_xdg = false;
    std::unique_ptr<ui::SettingsKeeper> keeper;
    SideWindows() {
        if (const char* x = std::getenv("XDG_CONFIG_HOME")) {
            had_xdg = true;
            xdg_was = x;
        }
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        keeper = std::make_unique<ui::SettingsKeeper>(*form, *g, nullptr, settings_file());
    }
    ~SideWindows() override {
        keeper.reset();
        if (had_xdg) {
            ::setenv("XDG_CONFIG_HOME", xdg_was.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    QComboBox* language_box(QDialog* d) {
        for (QComboBox* c : d->findChildren<QComboBox*>())
            if (c->count() == 2 && c->itemText(1) == QStringLiteral("English")) return c;
        return nullptr;
    }
};

TEST_F(SideWindows, SettingsAndHelpInEnglishKeepNoJapaneseButTheNameOfJapanese) {
    keeper->open_settings();
    QDialog* settings = dialog_titled(form.get(), QStringLiteral("Settings"));
    ASSERT_NE(settings, nullptr);
    QComboBox* lang = language_box(settings);
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->itemText(0), QStringLiteral("日本語"));  // each language in its own words
    EXPECT_EQ(lang->currentIndex(), 1);
    int japanese = 0;
    for (const QString& t : texts_of(settings)) {
        if (t == QStringLiteral("日本語")) {
            ++japanese;
            continue;
        }
        EXPECT_FALSE(has_japanese(t)) << t.toStdString();
    }
    EXPECT_EQ(japanese, 1);
    keeper->open_help("/home/a/.local/share/solberion/my.dat");
    QDialog* help = dialog_titled(form.get(), QStringLiteral("Help"));
    ASSERT_NE(help, nullptr);
    const std::vector<QString> help_texts = texts_of(help);
    QString page;
    for (const QString& t : help_texts) {
        EXPECT_FALSE(has_japanese(t)) << t.toStdString();
        if (t.size() > page.size()) page = t;
    }
    for (const char* want :
         {"Space / Enter: Forward", "K (also Space / Enter when Forward is not shown): Sword",
          "Ctrl+Q: Save and quit", "Esc: Close the story (story)", "a: Forward (CONTINUE",
          "Save file: /home/a/.local/share/solberion/my.dat", "Back", "10m"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(want))) << want;
    // the title's own settings button and every tooltip, the spare keys' note among them
    for (const QString& t : texts_of(form.get())) {
        if (t == QStringLiteral("日本語")) continue;
        EXPECT_FALSE(has_japanese(t)) << t.toStdString();
    }
    EXPECT_EQ(form->widget("ken_b")->toolTip(),
              QStringLiteral("Keys: K (also Space / Enter when Forward is not shown)"));
    // the Japanese help as it was
    EXPECT_EQ(help_text("x"), help_text("x", nullptr));
    EXPECT_NE(help_text("x").find("K（すすむが無い時は Space / Enter も）：剣（攻撃）"),
              std::string::npos);
}

TEST_F(SideWindows, TheLanguageChosenInTheSettingsTakesAtOnceAndIsKept) {
    play();
    keeper->open_settings();
    QDialog* settings = dialog_titled(form.get(), QStringLiteral("Settings"));
    ASSERT_NE(settings, nullptr);
    keeper->open_help("/tmp/my.dat");
    ASSERT_NE(dialog_titled(form.get(), QStringLiteral("Help")), nullptr);
    QComboBox* lang = language_box(settings);
    ASSERT_NE(lang, nullptr);
    emit lang->activated(0);
    settle();
    EXPECT_EQ(language_of(*g), Lang::ja);
    EXPECT_EQ(form->text_of("go_b"), QStringLiteral("すすむ"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ソルベリオン ver1.5"));
    EXPECT_TRUE(form->text_of("state_l").contains(QStringLiteral("距離:")));
    EXPECT_EQ(form->widget("ken_b")->toolTip(),
              QStringLiteral("キー：K（すすむが無い時は Space / Enter も）"));
    // the side windows rewritten in the words chosen
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(lang->currentIndex(), 0);
    EXPECT_EQ(lang->itemText(1), QStringLiteral("English"));
    QDialog* help = dialog_titled(form.get(), QStringLiteral("ヘルプ"));
    ASSERT_NE(help, nullptr);
    const QString page = help->findChild<QTextEdit*>()->toPlainText();
    EXPECT_EQ(page, QString::fromStdString(help_text("/tmp/my.dat")));
    const SettingRead kept = read_setting(settings_file(), "game/language");
    ASSERT_TRUE(kept.value.has_value());
    EXPECT_EQ(*kept.value, "ja");
    EXPECT_EQ(ui::start_language(std::nullopt), Lang::ja);
    // and back
    emit lang->activated(1);
    settle();
    EXPECT_EQ(form->text_of("go_b"), QStringLiteral("Forward"));
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("Settings"));
    EXPECT_NE(dialog_titled(form.get(), QStringLiteral("Help")), nullptr);
    EXPECT_EQ(*read_setting(settings_file(), "game/language").value, "en");
}

// The settings window and the help at 1x and 3x, for the eye.
TEST_F(SideWindows, Screenshots) {
    for (int z : {1, 3}) {
        form->set_zoom(z);
        settle();
        keeper->open_settings();
        QDialog* settings = dialog_titled(form.get(), QStringLiteral("Settings"));
        ASSERT_NE(settings, nullptr);
        settings->grab().save(QString::fromStdString(std::string(SHOT_DIR "/en_settings_") +
                                                     std::to_string(z) + "x.png"));
        keeper->open_help("/home/a/.local/share/solberion/my.dat");
        QDialog* help = dialog_titled(form.get(), QStringLiteral("Help"));
        ASSERT_NE(help, nullptr);
        help->grab().save(QString::fromStdString(std::string(SHOT_DIR "/en_help_") +
                                                 std::to_string(z) + "x.png"));
        // every text of the settings window is whole: no check box or label cut short
        for (QWidget* c : settings->findChildren<QWidget*>()) {
            QString text;
            if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
            if (text.isEmpty() || !c->isVisible()) continue;
            EXPECT_GE(c->width(), QFontMetrics(c->font()).horizontalAdvance(text))
                << text.toStdString() << " at " << z << "x";
        }
        // the title's own button to the settings shows its whole caption
        QPushButton* open = nullptr;
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Settings")) open = b;
        ASSERT_NE(open, nullptr);
        EXPECT_GE(open->width(), QFontMetrics(open->font()).horizontalAdvance(open->text()))
            << z << "x";
        EXPECT_EQ(open->geometry().right() + 1, 253 * z);  // at the right end of the line
        settings->hide();
        help->hide();
    }
    form->set_zoom(1);
}

// ---- the fit ------------------------------------------------------------------------

// Every text of the catalogue with its key, as gettext's own msgexec hands them out.
std::vector<std::pair<std::string, std::string>> catalogue() {
    const std::string cmd = "msgexec -i '" PROJECT_DIR
                            "/po/en.po' sh -c 'printf \"%s\\037\" \"$MSGEXEC_MSGID\"; cat; "
                            "printf \"\\036\"'";
    std::vector<std::pair<std::string, std::string>> out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    std::string all;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) all.append(buf, n);
    ::pclose(p);
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\036', at);
        const std::string rec = all.substr(at, end - at);
        const std::size_t us = rec.find('\037');
        if (us != std::string::npos && us > 0)
            out.emplace_back(rec.substr(0, us), rec.substr(us + 1));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// The widest value a placeholder takes in play.
struct Widest {
    std::map<std::string, std::string> values;
    std::string fill_in(const std::string& t) const {
        std::string s = t;
        for (const auto& [k, v] : values) {
            const std::string ph = "{" + k + "}";
            for (std::size_t at; (at = s.find(ph)) != std::string::npos;)
                s.replace(at, ph.size(), v);
        }
        return s;
    }
};

struct Fit {
    bool ok;
    std::string why;
};

// A label as LabelView lays it out: lines as tall as the font's pixel size, broken at words
// when it wraps; it fits when no word runs past the edge and every line lies inside.
Fit label_fits(const QString& text, const QFont& font, QSize box, bool wrap, bool italic) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(t, font);
    QTextOption opt(Qt::AlignLeft | Qt::AlignTop);
    opt.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(opt);
    const int lean = italic ? (QFontMetrics(font).ascent() + 3) / 4 : 0;
    const qreal width = box.width() - lean;
    int lines = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    if (widest > width + 0.5)
        return {false, "a line " + std::to_string(int(widest)) + " px wide in " +
                           std::to_string(int(width))};
    if (lines * font.pixelSize() > box.height())
        return {false, std::to_string(lines) + " lines of " + std::to_string(font.pixelSize()) +
                           " px in " + std::to_string(box.height())};
    return {true, {}};
}

// A button's text in one line inside its frame, or a group box's title over its frame.
Fit line_fits(const QString& text, const QFont& font, int width, int margin) {
    const int w = QFontMetrics(font).horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    if (w + 2 * margin > width)
        return {false, std::to_string(w) + " px in " + std::to_string(width - 2 * margin)};
    return {true, {}};
}

struct Checker {
    const Game& g;
    int zoom;
    std::vector<std::string> faults;

    void check(const ControlRow& r, const QString& text) {
        if (text.isEmpty()) return;
        const int z = zoom;
        const QFont font = ui::game_font(r.font.px * z, r.font.bold, r.font.italic);
        const Control& c = r.of(const_cast<Window&>(g.w));
        Fit f{true, {}};
        switch (r.kind) {
            case Kind::label:
                f = label_fits(text, font, QSize(c.width, c.height) * z, r.wrap, r.font.italic);
                break;
            case Kind::button:
            case Kind::bitbtn:
                // the frame and the style's padding; a bitbtn's small picture beside the text
                f = line_fits(text, font, c.width * z, (r.kind == Kind::bitbtn ? 14 : 3) * z);
                break;
            case Kind::box:
                f = line_fits(text, font, c.width * z, 6 * z);
                break;
            case Kind::list:
                // a row's text starts 2 pixels in (RowDelegate), inside the 1 pixel frame
                f = line_fits(text, font, c.width * z - 2, z);
                break;
            default:
                break;
        }
        if (!f.ok)
            faults.push_back(std::string(r.name) + " at " + std::to_string(z) + "x: \"" +
                             text.toStdString() + "\": " + f.why);
    }
    void check(std::string_view name, const std::string& text) {
        check(*control_row(name), QString::fromStdString(text));
    }
};

TEST_F(EnglishWindow, EveryEnglishTextFitsItsControlAtEveryZoom) {
    play();
    Game& game = *g;
    const Tables& t = game.shown();
    auto widest_of = [](const auto& texts) {
        std::string w;
        const QFontMetrics fm(ui::game_font(12, true, false));
        for (const std::string& s : texts)
            if (fm.horizontalAdvance(QString::fromStdString(s)) >
                fm.horizontalAdvance(QString::fromStdString(w)))
                w = s;
        return w;
    };
    std::vector<std::string> items, jobs, enemies;
    for (const TItem& it : t.item_table) items.push_back(it.name);
    for (const std::string& j : t.job_names) jobs.push_back(j);
    for (int k = 0; k < 100; ++k) enemies.push_back(t.enemy_names[std::size_t(k)]);
    for (const char* boss :
         {"火の鳥", "ドラゴン", "ビッグ・オー", "王女リリアス", "リリウス", "何者かの影",
          "黒き者", "黒き戦士", "黒き騎士",     "黒き闘士",     "黒き獣",   "黒き悪魔",
          "黒き王", "戦いの跡", "Mr.ULTIMATE",  "Ｍｒ．ｕｆｏ", "Ｍｒ．Ｊ", "Ｍｒ．Ｓ",
          "旅人",   "悪魔",     "戦士"})
        enemies.push_back(game.tr(boss));
    Widest widest{{{"n", "9999"},
                   {"n2", "999"},
                   {"item", widest_of(items)},
                   {"job", widest_of(jobs)},
                   {"enemy", widest_of(enemies)},
                   {"name", "No.0ALLﾛｽﾄﾒﾓﾘｰ"},
                   {"magic", widest_of(t.magic_names)},
                   {"sword", widest_of(t.sword_names)},
                   {"distance", "500"},
                   {"price", "99999"},
                   {"category", "◆Ordinary ITEM"},
                   {"message", "Hit! 9999 damage!"}}};

    // Texts that are no control's: the boxes of questions and errors size themselves, the
    // tooltips and the lines on standard error have no edge, and the status templates are
    // checked whole below.
    std::vector<std::string> elsewhere;
    for (const ControlRow& r : kControls) {
        if (*r.hint) elsewhere.push_back(r.hint);
        if (*r.caption) elsewhere.push_back(r.caption);
    }
    for (const char* k :
         {"新しくゲームをはじめます。もしこれまでのデータがあればそれは消去されます。よろしいですか"
          "？",
          "一番先の所有地は、{n}ｍ地点ですが、そこまでワープしますか？",
          "転生しますか？（転生石が{n}個必要です）",
          "{distance}ｍ地点です。ここの土地を買いますか？\r{price}円",
          "{distance}ｍ地点です。ここの土地を改造しますか？\r{price}円",
          "戦闘中の終了によって、お金が半分になりました。",
          "セーブできないまま終了しますか？\r(いいえでゲームに戻ります)",
          "オートセーブ完了、またしてね",
          "「ポセイドンはファウストの片方だ・・・」",
          "「ファウストをメフィストに会わせてはいけない・・」",
          "このフォルダのゲームはすでに起動しています。\rふたつ同時に遊ぶと、後から閉じたほうの"
          "セーブだけが残ります。\rこちらを終了しますか？",
          "データファイルを読み込むためのメモリが足りません\rゲームを始められません。",
          "ゲームを始められません。",
          "\rセーブファイルを退避できませんでした。",
          "\rデータファイルが読み込まれていないため、ゲームを始められません。",
          "キー：{keys}",
          "ソルベリオン",
          "はい(&Y)",
          "いいえ(&N)",
          "トコ",
          "ザッ"})
        elsewhere.push_back(k);
    // the help, the settings window, the names for assistive technology and the keys'
    // notes: windows and tooltips of their own, every key they look up
    struct Keys : Words {
        mutable std::set<std::string> keys;
        const char* look_up(const char* key) const override {
            keys.insert(key);
            return key;
        }
    } side;
    help_text("x", &side);
    for (const ControlRow& r : kControls) {
        side.keys.insert(accessible_role(r));
        button_keys_caption(r, &side);
    }
    const SettingsWords& sw = kSettingsWords;
    for (const char* k : {sw.title, sw.music, sw.sound, sw.mute, sw.zoom, sw.full_screen, sw.calm,
                          sw.language, sw.close, sw.open, sw.calm_question, kHelpTitle})
        side.keys.insert(k);
    elsewhere.insert(elsewhere.end(), side.keys.begin(), side.keys.end());
    auto is_elsewhere = [&](const std::string& key) {
        if (key.find("{file}") != std::string::npos || key.find("{why}") != std::string::npos ||
            key.find("{kind}") != std::string::npos || key.rfind("dat/", 0) == 0 ||
            key.rfind("種類", 0) == 0 || key.find("{lv}") != std::string::npos ||
            key.find("{hp}") != std::string::npos || key.find("{gold}") != std::string::npos ||
            key.find("{stones}") != std::string::npos || key.find("{point}") != std::string::npos)
            return true;
        for (const std::string& e : elsewhere)
            if (e == key) return true;
        return false;
    };
    const auto texts = catalogue();
    ASSERT_GT(texts.size(), 300u) << "msgexec gave no catalogue";

    std::vector<std::string> faults;
    for (int z = 1; z <= 4; ++z) {
        form->set_zoom(z);
        settle();
        Checker ck{game, z, {}};
        // every caption as the window draws it now, the job buttons' included
        for (const ControlRow& r : kControls)
            if (r.kind != Kind::timer) ck.check(r, form->text_of(r.name));
        // the messages, each at its widest, in the message area and its copy in the rebirth box
        for (const auto& [key, text] : texts) {
            if (is_elsewhere(key)) continue;
            ck.check("moji_l", widest.fill_in(text));
        }
        // the land button on every plot, the price at its widest
        Tmy& m = game.my;
        m.lv = 99999;
        for (i32 code : {0, 1, 2, 7, 8, 10, 11, 12, 31}) {
            m.land[std::size_t(m.distance)] = code;
            refresh_status(game);
            ck.check("tochi_b", shown_caption(game, game.w.tochi_b));
        }
        m.lv = 9999;
        // the status text: every job, every plot, the numbers at their widest
        m.exp = 99;
        m.max_hp = m.hp = 9999;
        m.max_mp = m.mp = 999;
        m.distance = 400;
        for (i32 job = 0; job < 28; ++job) {
            m.job = job;
            for (i32 code : {0, 1, 7, 8, 10, 11, 12, 20, 28, 29, 30, 31, 50}) {
                m.land[400] = code;
                refresh_status(game);
                ck.check("state_l", game.w.state_l.caption);
            }
        }
        m.job = 0;
        // the money, the stones, the score with every rank word, the combo
        m.gold = 99999999;
        m.stones = 999;
        for (i32 r = 0; r < kTable; ++r) {
            m.point = std::min(r * 15000, 999999999);
            refresh_status(game);
            ck.check("rank_l", game.w.rank_l.caption);
        }
        ck.check("gold_l", game.w.gold_l.caption);
        ck.check("ten_l", game.w.ten_l.caption);
        // the combo badge's own text, the same in both languages: from 1000 wins on it
        // leans a few pixels past its 81 pixels in Japanese too
        m.combo = 999;
        refresh_status(game);
        ck.check("combo_l", game.w.combo_l.caption);
        // the sword and the spell at every rank, the enemies over the picture
        for (const std::string& s : t.sword_names) ck.check("ken_b", s);
        for (const std::string& s : t.magic_names)
            ck.check("magic_b", fill(game.tr("{magic}(MP-2)"), {{"magic", s}}));
        for (const std::string& e : enemies)
            ck.check("e_state_l",
                     fill(game.tr("{enemy}\rLV:{lv}"), {{"enemy", e}, {"lv", "9999"}}));
        // the item list's rows and the line under it, the offers' captions
        for (const std::string& i : items) ck.check("list_l", i);
        ck.check("about_l", widest.fill_in(game.tr("◆{n}個\r{category}")));
        for (const char* offer : {"SELECT", "BATTLE", "AKUMA 1"}) {
            game.w.yes_box.caption = offer;
            ck.check("yes_box", shown_caption(game, game.w.yes_box));
        }
        for (const char* mode : {"ITEM", "REA ITEM"}) {
            game.w.list_box.caption = mode;
            ck.check("list_box", shown_caption(game, game.w.list_box));
        }
        faults.insert(faults.end(), ck.faults.begin(), ck.faults.end());
    }
    form->set_zoom(1);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:\n" << all;
}

}  // namespace
}  // namespace sol::test
