// The rebirth box: what it shows when it opens at a temple, what each job button trades, and
// how it closes.
#include "character/rebirth.h"

#include <string>
#include <vector>

#include "app/clicks.h"
#include "fixture.h"

namespace sol::test {
namespace {

using Lines = std::vector<std::string>;

// The tests drive the box through press(), which returns an empty string when the click went
// through and otherwise the reason it was blocked, such as "hidden" or "covered". What the hero
// has earned must be set before open_at(), since the box decides what to show at the moment it
// opens.
struct Rebirth : GameFixture {
    // The hero at a temple of this code, the box just opened through the land button.
    void open_at(i32 code) {
        g.my.distance = 40;
        g.my.land[40] = code;
        // Brings the controls in line with the new tile before the land button is pressed.
        refresh_status(g);
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may stem from this one.
        ASSERT_EQ(press(g, "tochi_b"), "");
        // Drops the lines of the opening, so that a test's log starts with its own first press.
        log.clear();
    }
    // Asks about the control together with the groups around it, unlike the plain visible flag. A
    // control blocked for some other reason still counts as shown.
    bool shown(Control Window::*c) const { return g.w.blocked(g.w.*c) != "hidden"; }
};

// ---- what the box shows when it opens -----------------------------------------------------

struct Earned {
    // Filled by position in the rows: the temple's land code, transmigration stones, boss stage,
    // hero level, and the one level given to jobs 1 to 12.
    i32 code, stones, boss_stage, lv, lv_of_jobs_1_to_12;
};
// The order must match both groups() and the 0/1 lists of the rows, for nothing but the position
// ties a value to its control.
struct Groups {
    bool job_b, job_b2, job_b5, job_ex_b, job_b3, job_b4, job_b6;
    bool operator==(const Groups&) const = default;
};
struct OpenRow {
    const char* name;
    Earned hero;
    Groups want;
};

struct Opening : Rebirth, ::testing::WithParamInterface<OpenRow> {
    void earn(const Earned& e) {
        g.my.stones = e.stones;
        g.my.boss_stage = e.boss_stage;
        g.my.lv = e.lv;
        // Slot 0 and the slots from 13 up keep their starting values, so job 13's own level plays
        // no part in these rows.
        for (int j = 1; j <= 12; ++j) g.my.job_lv[j] = e.lv_of_jobs_1_to_12;
        open_at(e.code);
    }
    // Reads each control's own flag and not whether its group is shown, so every test of the
    // opening can be seen by itself.
    Groups groups() const {
        const Window& w = g.w;
        return {w.job_b.visible,  w.job_b2.visible, w.job_b5.visible, w.job_ex_b.visible,
                w.job_b3.visible, w.job_b4.visible, w.job_b6.visible};
    }
};

TEST_P(Opening, ShowsWhatTheHeroHasEarned) {
    const OpenRow& r = GetParam();
    earn(r.hero);
    EXPECT_EQ(groups(), r.want);
    EXPECT_TRUE(g.w.job_box.visible);
    // The open box widens the window; closing it brings the width back to 263.
    EXPECT_EQ(g.w.width, 373);
    for (const JobOffer& o : kJobOffers) {
        const Control* c = g.w.find(o.button);
        ASSERT_NE(c, nullptr) << o.button;
        // Buttons lying directly in the box belong to no rank group, so they must be free to press
        // whatever the hero has earned. The others depend on their group and are only checked to
        // exist.
        const bool basic = g.w.parent_of(*c) == &g.w.job_box;
        if (basic) {
            EXPECT_EQ(g.w.blocked(*c), "") << o.button;
        }
    }
}

// The hero's values at which a group or button first shows, and one short of them.
INSTANTIATE_TEST_SUITE_P(
    Rebirth, Opening,
    ::testing::Values(
        OpenRow{"TempleWith50Stones", {10, 50, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0}},
        OpenRow{"TempleWith51StonesShowsTheSSGroup", {10, 51, 0, 1, 1}, {0, 0, 1, 0, 0, 0, 0}},
        OpenRow{"GreatTempleWith50Stones", {11, 50, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},
        OpenRow{"GreatTempleWith51Stones", {11, 51, 0, 1, 1}, {1, 0, 1, 0, 0, 0, 0}},
        OpenRow{"DemonTempleWith50Stones", {12, 50, 0, 1, 1}, {1, 1, 0, 0, 0, 0, 0}},
        OpenRow{"DemonTempleWith51Stones", {12, 51, 0, 1, 1}, {1, 1, 1, 0, 0, 0, 0}},
        OpenRow{"JobsOneToTwelveAtFourHideJob13", {12, 0, 0, 1, 4}, {1, 1, 0, 0, 0, 0, 0}},
        OpenRow{"JobsOneToTwelveMasteredShowJob13", {12, 0, 0, 1, 5}, {1, 1, 0, 1, 0, 0, 0}},
        OpenRow{"FirstBossShowsTheSamurai", {12, 0, 1, 1, 1}, {1, 1, 0, 0, 1, 0, 0}},
        OpenRow{"SecondBossShowsTheSquire", {12, 0, 2, 1, 1}, {1, 1, 0, 0, 1, 1, 0}},
        OpenRow{"Level50", {11, 0, 0, 50, 1}, {1, 0, 0, 0, 0, 0, 0}},
        OpenRow{"Level51ShowsTheKogal", {11, 0, 0, 51, 1}, {1, 0, 0, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rebirth, Job13StaysHiddenUntilAllOfJobsOneToTwelveAreMastered) {
    // The fill also puts 5 in slots 0 and 13. Jobs 1 to 12 come to 59, one short of 60, but a
    // total that wrongly took in slot 13 would reach 64 and show the button.
    g.my.job_lv.fill(5);
    g.my.job_lv[12] = 4;  // 59 in all: eleven mastered, one not
    g.my.job_lv[13] = 5;
    open_at(12);
    EXPECT_FALSE(g.w.job_ex_b.visible);
    EXPECT_EQ(press(g, "job_ex_b"), "hidden");
}

TEST_F(Rebirth, AButtonOfAHiddenGroupIsHiddenWithIt) {
    g.my.boss_stage = 2;
    open_at(11);
    EXPECT_TRUE(g.w.job_b3.visible);  // its own test passes, but Ｓ級職 is hidden here
    EXPECT_FALSE(shown(&Window::job_b3));
    EXPECT_EQ(press(g, "job_b3"), "hidden");
    // A button outside the hidden group is still shown, so the box itself is open and only the
    // group is missing.
    EXPECT_TRUE(shown(&Window::Button13));
}

TEST_F(Rebirth, EveryTestIsMadeAgainAtTheNextOpening) {
    g.my.stones = 51;
    g.my.boss_stage = 2;
    g.my.lv = 51;
    g.my.job_lv.fill(5);
    open_at(12);
    EXPECT_TRUE(g.w.job_b.visible && g.w.job_b2.visible && g.w.job_b5.visible);
    ASSERT_EQ(press(g, "Button14"), "");

    // Each value now falls one short of its limit or back to nothing, and the hero moves to a
    // plain temple on another tile. A flag left over from the first opening would show up in the
    // loop below.
    g.my.stones = 50;
    g.my.boss_stage = 0;
    g.my.lv = 50;
    g.my.job_lv[1] = 4;
    g.my.distance = 41;
    g.my.land[41] = 10;
    refresh_status(g);
    ASSERT_EQ(press(g, "tochi_b"), "");
    for (auto c : {&Window::job_b, &Window::job_b2, &Window::job_b5, &Window::job_ex_b,
                   &Window::job_b3, &Window::job_b4, &Window::job_b6})
        EXPECT_FALSE((g.w.*c).visible);
}

TEST_F(Rebirth, WhatIsShownStaysWhileTheBoxIsOpen) {
    g.my.stones = 60;
    open_at(10);
    // No answer is scripted, yet the trade goes through, so an unscripted question counts as yes.
    // 60 less 20 is 40, below the 51 needed to show this group at an opening.
    ASSERT_EQ(press(g, "Button37"), "");  // 鬼 takes 20: 40 left, yet the SS group stays
    EXPECT_EQ(g.my.stones, 40);
    refresh_status(g);
    EXPECT_TRUE(g.w.job_b5.visible);
}

TEST_F(Rebirth, OpeningNamesTheJobAndCoversThePlayArea) {
    g.my.job = 7;
    // Moved away on purpose, so that the check for 0 below proves the opening puts the box back in
    // the corner.
    g.w.job_box.left = 50;
    open_at(10);
    EXPECT_EQ(g.w.job_box.left, 0);
    EXPECT_EQ(g.w.job_box.top, 0);
    EXPECT_EQ(g.w.moji_l.caption, "どの人生を送りますか？\r貴方なたは今【職7】です。");
    // The walking button is not hidden but lies under the box, and a click there must not move the
    // hero.
    EXPECT_EQ(press(g, "go_b"), "covered");
    refresh_status(g);
    EXPECT_EQ(g.w.moji_l2.caption, g.w.moji_l.caption);
}

// A job off the table, from a damaged save, is spoken of as the starting job.
TEST_F(Rebirth, AJobOffTheTableOpensTheBoxAsTheStartingJob) {
    for (i32 job : {-1, 28, 255, 1 << 30}) {
        g.my.job = job;
        // Slot 28 gets a name so that a lookup one past the last job would show it in the caption
        // instead of passing unseen.
        g.tables.job_names[28] = "壊れた職";
        open_at(10);
        EXPECT_EQ(g.w.moji_l.caption, "どの人生を送りますか？\r貴方なたは今【職0】です。") << job;
        // The box has to be closed before the next round can open it again.
        ASSERT_EQ(press(g, "Button14"), "");
    }
    // The job still holds 1 << 30 from the last round. One stone is just what the first job needs,
    // so a damaged job does not stop a rebirth, and the rebirth puts it right.
    g.my.stones = 1;
    open_at(10);
    ASSERT_EQ(press(g, "Button2"), "");
    EXPECT_EQ(g.my.job, 1);
}

TEST_F(Rebirth, BackClosesTheBoxAndNarrowsTheWindow) {
    open_at(10);
    ASSERT_EQ(press(g, "Button14"), "");
    EXPECT_EQ(log, (Lines{"sound but.wav", "caption moji_l どうしますか？"}));
    EXPECT_FALSE(g.w.job_box.visible);
    // The width must shrink back with the box. The two presses after it show that the walking
    // button is free again and that a job button is gone with the box.
    EXPECT_EQ(g.w.width, 263);
    EXPECT_EQ(press(g, "go_b"), "");
    EXPECT_EQ(press(g, "Button2"), "hidden");
}

// ---- the job buttons ----------------------------------------------------------------------

struct Trade {
    // The only three values of the hero a rebirth may change; the table rows give them in this
    // order.
    i32 job, stones, point;
    bool operator==(const Trade&) const = default;
};
struct RebirthRow {
    const char* name;
    const char* button;
    // The answer given to the question. The stones are counted only after a yes, so even a hero
    // with too few is asked first.
    bool yes;
    Trade before, after;
    Lines seen;  // after the key sound and the question
};

struct Buttons : Rebirth, ::testing::WithParamInterface<RebirthRow> {};

// Rebirth changes the job, the stones and the points, and nothing else of the hero.
TEST_P(Buttons, TradeStonesForTheJob) {
    const RebirthRow& r = GetParam();
    // The box is opened with plenty and the row's own stones are set afterwards. Since the groups
    // stay as they were at the opening, a row with 5 stones can still press a button of a higher
    // rank.
    g.my.stones = 100;  // every group shows
    g.my.boss_stage = 2;
    g.my.lv = 51;
    g.my.job_lv.fill(5);
    g.my.player_name = "ユウ";
    open_at(12);
    g.my.job = r.before.job;
    g.my.stones = r.before.stones;
    g.my.point = r.before.point;
    // Copied after the row's values are in place and before the press, so any difference found
    // later is the press's doing.
    const Tmy hero = g.my;
    const Transient t = g.t;
    screen.answers = {r.yes};

    ASSERT_EQ(press(g, r.button), "");
    EXPECT_EQ((Trade{g.my.job, g.my.stones, g.my.point}), r.after);
    Tmy rest = g.my;
    // Puts the three traded values back, so that one comparison covers everything else in the
    // hero.
    rest.job = hero.job, rest.stones = hero.stones, rest.point = hero.point;
    EXPECT_EQ(rest, hero);
    EXPECT_EQ(g.t, t);
    Lines want = {"sound key.wav"};
    want.insert(want.end(), r.seen.begin(), r.seen.end());
    EXPECT_EQ(seen(), want);
    EXPECT_TRUE(g.w.job_box.visible);  // the box stays open for another choice
}

// Needing and taking are two numbers: Cid asks for 10 stones but takes 5, and 40 points grow to
// 70. The heir needs 15, takes 8 and leaves 7. The row answered no has 50 stones for a price of 2,
// so only the answer can have stopped it. The Lady turns 500 points into -500, which the trade
// itself does not hold at 0.
INSTANTIATE_TEST_SUITE_P(
    Rebirth, Buttons,
    ::testing::Values(
        RebirthRow{"CidRefusedWithFiveStones",
                   "Button23",
                   true,
                   {3, 5, 40},
                   {3, 5, 40},
                   {"confirm 転生しますか？（転生石が10個必要です） -> yes", "sound but.wav",
                    "caption moji_l 転生石が足りません。（転生石が10個必要です）"}},
        RebirthRow{"CidTakesFiveOfTen",
                   "Button23",
                   true,
                   {3, 10, 40},
                   {17, 5, 70},
                   {"confirm 転生しますか？（転生石が10個必要です） -> yes",
                    "type 貴方は【職17】に転生を遂げた。", "sound next.wav"}},
        RebirthRow{"MHeirTakesEightOfExactlyFifteenForNoPoints",
                   "Button36",
                   true,
                   {0, 15, 40},
                   {24, 7, 40},
                   {"confirm 転生しますか？（転生石が15個必要です） -> yes",
                    "type 貴方は【職24】に転生を遂げた。", "sound next.wav"}},
        RebirthRow{"MHeirRefusedWithFourteen",
                   "Button36",
                   true,
                   {0, 14, 40},
                   {0, 14, 40},
                   {"confirm 転生しますか？（転生石が15個必要です） -> yes", "sound but.wav",
                    "caption moji_l 転生石が足りません。（転生石が15個必要です）"}},
        RebirthRow{"LadyCostsAThousandPoints",
                   "Button38",
                   true,
                   {0, 100, 500},
                   {26, 0, -500},
                   {"confirm 転生しますか？（転生石が100個必要です） -> yes",
                    "type 貴方は【職26】に転生を遂げた。", "sound next.wav"}},
        RebirthRow{"TheCurrentJobIsChargedAndRewardedAgain",
                   "Button2",
                   true,
                   {1, 3, 40},
                   {1, 2, 41},
                   {"confirm 転生しますか？（転生石が1個必要です） -> yes",
                    "type 貴方は【職1】に転生を遂げた。", "sound next.wav"}},
        RebirthRow{"NoChangesNothing",
                   "Button13",
                   false,
                   {0, 50, 40},
                   {0, 50, 40},
                   {"confirm 転生しますか？（転生石が2個必要です） -> no", "sound but.wav"}},
        RebirthRow{"TheSamuraiIsCalledByName",
                   "job_b3",
                   true,
                   {0, 10, 0},
                   {19, 0, 10},
                   {"confirm 転生しますか？（転生石が10個必要です） -> yes",
                    "type ユウは【職19】に転生を遂げた。", "sound next.wav"}},
        RebirthRow{"TheSquireIsCalledByName",
                   "job_b4",
                   true,
                   {0, 7, 0},
                   {20, 0, 1},
                   {"confirm 転生しますか？（転生石が7個必要です） -> yes",
                    "type ユウは【職20】に転生を遂げた。", "sound next.wav"}},
        RebirthRow{"TheKogalAtThirty",
                   "job_b6",
                   true,
                   {0, 30, 0},
                   {27, 0, 10},
                   {"confirm 転生しますか？（転生石が30個必要です） -> yes",
                    "type 貴方は【コギャル】に転生を遂げた。", "sound next.wav"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rebirth, TheRefreshClampsTheLadysDebtToNothing) {
    g.my.stones = 100;
    g.my.point = 500;
    open_at(10);
    ASSERT_EQ(press(g, "Button38"), "");
    EXPECT_EQ(g.my.point, -500);
    // The debt lasts only until this refresh, which also writes the rank line from the corrected
    // 0.
    refresh_status(g);
    EXPECT_EQ(g.my.point, 0);
    EXPECT_EQ(g.w.rank_l.caption, "0点 ,Rank>ランク0");
}

TEST_F(Rebirth, TheMessageShowsUnderTheBoxOnceTheRefreshRuns) {
    g.my.stones = 0;
    open_at(10);
    refresh_status(g);
    EXPECT_EQ(g.w.moji_l2.caption, "どの人生を送りますか？\r貴方なたは今【職0】です。");
    // With no stones the press is refused and changes moji_l at once, but the copy under the box,
    // moji_l2, follows only at the next refresh.
    ASSERT_EQ(press(g, "Button7"), "");
    EXPECT_EQ(g.w.moji_l2.caption, "どの人生を送りますか？\r貴方なたは今【職0】です。");
    refresh_status(g);
    EXPECT_EQ(g.w.moji_l2.caption, "転生石が足りません。（転生石が2個必要です）");
}

// Every job button gives its own job, with exactly the stones it needs.
TEST_F(Rebirth, EveryButtonGivesItsJob) {
    g.my.stones = 100;
    g.my.boss_stage = 2;
    g.my.lv = 51;
    g.my.job_lv.fill(5);
    open_at(12);
    for (const JobOffer& o : kJobOffers) {
        // Expected values come from kJobOffers itself, so this test only shows that each button
        // follows its own entry. The numbers as such are checked by the table test below.
        g.my.stones = o.need;
        // Enough for the dearest bonus, -1000, to leave points above 0.
        g.my.point = 2000;
        ASSERT_EQ(press(g, o.button), "") << o.button;
        EXPECT_EQ(g.my.job, o.job) << o.button;
        EXPECT_EQ(g.my.stones, o.need - o.take) << o.button;
        EXPECT_EQ(g.my.point, 2000 + o.bonus) << o.button;
    }
}

// ---- the job table, one row a button ------------------------------------------------------

struct JobRow {
    // The numbers are written out again here and not taken from kJobOffers, so a slip in that
    // table fails a row instead of being compared with itself.
    const char* button;
    i32 job;
    const char* caption;
    const char* hint;
    i32 need, take, bonus;
};

// GoogleTest finds this by the argument's type and prints the button's name for a row; without it
// a failure would show the struct as raw bytes.
void PrintTo(const JobRow& r, std::ostream* os) {
    *os << r.button;
}

struct JobTable : Rebirth, ::testing::WithParamInterface<JobRow> {};

// Each button's caption and hint, the stones it needs (one short is refused with that number)
// and takes, and the points it gives.
TEST_P(JobTable, ButtonNeedTakeAndBonus) {
    const JobRow& r = GetParam();
    g.my.stones = 100;  // every group shows
    g.my.boss_stage = 2;
    g.my.lv = 51;
    g.my.job_lv.fill(5);
    g.my.player_name = "ユウ";
    open_at(12);
    refresh_status(g);  // job 27's name
    // Two presses follow and both ask, so two answers are needed: one for the refused try and one
    // for the trade.
    screen.answers = {true, true};
    const Control* c = g.w.find(r.button);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->caption, r.caption);
    EXPECT_STREQ(control_row(r.button)->hint, r.hint);
    const std::string need = std::to_string(r.need);
    const std::string ask = "confirm 転生しますか？（転生石が" + need + "個必要です） -> yes";

    // One stone short, which is 0 for the jobs that need a single stone.
    g.my.stones = r.need - 1;
    g.my.point = 2000;
    log.clear();
    ASSERT_EQ(press(g, r.button), "");
    EXPECT_EQ(seen(),
              (Lines{"sound key.wav", ask, "sound but.wav",
                     "caption moji_l 転生石が足りません。（転生石が" + need + "個必要です）"}));
    // The job stays at the starting 0 and the stones and points are as set, so a refusal costs
    // nothing.
    EXPECT_EQ((Trade{g.my.job, g.my.stones, g.my.point}), (Trade{0, r.need - 1, 2000}));

    // Only the stones are set again; the points are still 2000 and the job still 0 after the
    // refusal.
    g.my.stones = r.need;
    log.clear();
    ASSERT_EQ(press(g, r.button), "");
    // The messages for jobs 19 and 20 use the player's name where the others say "you". The job's
    // name comes from the game's tables and not from the button's caption, so the two may differ.
    const std::string who = r.job == 19 || r.job == 20 ? g.my.player_name : "貴方";
    EXPECT_EQ(seen(), (Lines{"sound key.wav", ask,
                             "type " + who + "は【" + g.tables.job_names[std::size_t(r.job)] +
                                 "】に転生を遂げた。",
                             "sound next.wav"}));
    // For job 17 this means 10 - 5 = 5 stones and 2030 points; for job 26, no stones and 2000 -
    // 1000 = 1000 points.
    EXPECT_EQ((Trade{g.my.job, g.my.stones, g.my.point}),
              (Trade{r.job, r.need - r.take, 2000 + r.bonus}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rebirth, JobTable,
    ::testing::Values(
        JobRow{"Button2", 1, "ナイト", "攻撃力が上がります。", 1, 1, 1},
        JobRow{"bb", 2, "シスター", "回復力が増します", 1, 1, 2},
        JobRow{"Button4", 3, "盗賊", "回復アイテムを発見しやすくなります。", 1, 1, 3},
        JobRow{"Button6", 4, "拳法家", "クリティカルが出やすくなります", 1, 1, 4},
        JobRow{"Button7", 5, "ウィザードリィ", "【エクストラ】で攻撃魔法が使えます。", 2, 2, 5},
        JobRow{"Button8", 6, "野生児", "落とし穴を避けることができます", 2, 2, 6},
        JobRow{"Button13", 7, "アーサー", "攻撃に長けています", 2, 2, 7},
        JobRow{"Button10", 8, "エンジェル", "回復魔法に長け、歩くたびに回復してゆきます", 1, 1, 8},
        JobRow{"Button11", 9, "影", "【エクストラ】で竜言語魔法を使えます。", 2, 2, 9},
        JobRow{"Button5", 10, "拳を極めし者", "二回攻撃がたまにできるようになります", 3, 3, 15},
        JobRow{"Button9", 11, "ﾈｸﾛﾏﾝｻｰ", "死んでも数分の１の確率で蘇ります", 4, 4, 20},
        JobRow{"Button12", 12, "ＴＯＲＡ", "【エクストラ】で敵と自分のＨＰを入れ替えてしまえます。", 4, 4, 20},
        JobRow{"job_ex_b", 13, "ソルベリオン", "稀に敵の攻撃をはね返します", 7, 7, 1},
        JobRow{"buttun", 14, "ハンター", "取得金額を1.5倍にします。", 4, 4, 20},
        JobRow{"Button21", 15, "暗黒剣士", "攻撃時ダメージを受ける代わりに、威力を増して攻撃します", 2, 2, 10},
        JobRow{"Button22", 16, "死神", "20%の確率で敵を即死させます。", 2, 2, 16},
        JobRow{"Button23", 17, "シド", "通常の敵からもアイテムを取得できる可能性を生みます", 10, 5, 30},
        JobRow{"Button24", 18, "VOMACT", "土地の地価を全て半額にします。", 6, 6, 35},
        JobRow{"job_b3", 19, "侍", "エクストラで逃亡でき、「もどる」が２ｍずつ移動", 10, 10, 10},
        JobRow{"job_b4", 20, "従者", "攻撃時、経験値を吸収する。また、扉を開く事を許された唯一のジョブ", 7, 7, 1},
        JobRow{"Button43", 21, "山師", "お腹が減らなくなる。", 1, 1, 3},
        JobRow{"Button44", 22, "山姥", "食料が少ないほど攻撃力が上がる。", 4, 4, 20},
        JobRow{"Button35", 23, "悪魔", "ＬＶＵＰ時、食料最大値が1減り、Pointが10点加算される。", 10, 10, 10},
        JobRow{"Button36", 24, "Ｍ法継承者", "エクストラで敵のＨＰを半分にします。", 15, 8, 0},
        JobRow{"Button37", 25, "鬼", "ＨＰは攻撃毎33%減り、攻撃力は3倍になる。", 20, 20, 0},
        JobRow{"Button38", 26, "＜レイディ＞", "？？？？", 100, 100, -1000},
        JobRow{"job_b6", 27, "コギャル", "食料が多いほど防御力が上がる。", 30, 30, 10}),
    [](const auto& info) { return std::string(info.param.button); });
// clang-format on

}  // namespace
}  // namespace sol::test
