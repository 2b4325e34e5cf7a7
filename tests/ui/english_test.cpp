// The window in English: every caption drawn in English while the model keeps the Japanese
// the rules read, the language changed at once, screenshots at 1x and 3x, and every English
// text each control can show measured with the control's own font at every zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QTextLayout>
#include <cstdio>
#include <filesystem>
#include <map>

#include "combat/spawn.h"
#include "core/headless.h"
#include "core/plots.h"
#include "folder_fixture.h"
#include "inventory/item_list.h"
#include "screen/display.h"
#include "screen/story.h"
#include "session/language.h"
#include "session/startup.h"
#include "small_game.h"
#include "ui/controls.h"
#include "ui/form1.h"
#include "ui/qt_screen.h"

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
