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

struct Rebirth : GameFixture {
    // The hero at a temple of this code, the box just opened through the land button.
    void open_at(i32 code) {
        g.my.distance = 40;
        g.my.land[40] = code;
        refresh_status(g);
        ASSERT_EQ(press(g, "tochi_b"), "");
        log.clear();
    }
    bool shown(Control Window::*c) const { return g.w.blocked(g.w.*c) != "hidden"; }
};

// ---- what the box shows when it opens -----------------------------------------------------

struct Earned {
    i32 code, stones, boss_stage, lv, lv_of_jobs_1_to_12;
};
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
        for (int j = 1; j <= 12; ++j) g.my.job_lv[j] = e.lv_of_jobs_1_to_12;
        open_at(e.code);
    }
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
    EXPECT_EQ(g.w.width, 373);
    for (const JobOffer& o : kJobOffers) {
        const Control* c = g.w.find(o.button);
        ASSERT_NE(c, nullptr) << o.button;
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
    ASSERT_EQ(press(g, "Button37"), "");  // 鬼 takes 20: 40 left, yet the SS group stays
    EXPECT_EQ(g.my.stones, 40);
    refresh_status(g);
    EXPECT_TRUE(g.w.job_b5.visible);
}

TEST_F(Rebirth, OpeningNamesTheJobAndCoversThePlayArea) {
    g.my.job = 7;
    g.w.job_box.left = 50;
    open_at(10);
    EXPECT_EQ(g.w.job_box.left, 0);
    EXPECT_EQ(g.w.job_box.top, 0);
    EXPECT_EQ(g.w.moji_l.caption, "どの人生を送りますか？\r貴方なたは今【職7】です。");
    EXPECT_EQ(press(g, "go_b"), "covered");
    refresh_status(g);
    EXPECT_EQ(g.w.moji_l2.caption, g.w.moji_l.caption);
}

// A job off the table, from a damaged save, is spoken of as the starting job.
TEST_F(Rebirth, AJobOffTheTableOpensTheBoxAsTheStartingJob) {
    for (i32 job : {-1, 28, 255, 1 << 30}) {
        g.my.job = job;
        g.tables.job_names[28] = "壊れた職";
        open_at(10);
        EXPECT_EQ(g.w.moji_l.caption, "どの人生を送りますか？\r貴方なたは今【職0】です。") << job;
        ASSERT_EQ(press(g, "Button14"), "");
    }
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
    EXPECT_EQ(g.w.width, 263);
    EXPECT_EQ(press(g, "go_b"), "");
    EXPECT_EQ(press(g, "Button2"), "hidden");
}

// ---- the job buttons ----------------------------------------------------------------------

struct Trade {
    i32 job, stones, point;
    bool operator==(const Trade&) const = default;
};
struct RebirthRow {
    const char* name;
    const char* button;
    bool yes;
    Trade before, after;
    Lines seen;  // after the key sound and the question
};

struct Buttons : Rebirth, ::testing::WithParamInterface<RebirthRow> {};

// Rebirth changes the job, the stones and the points, and nothing else of the hero.
TEST_P(Buttons, TradeStonesForTheJob) {
    const RebirthRow& r = GetParam();
    g.my.stones = 100;  // every group shows
    g.my.boss_stage = 2;
    g.my.lv = 51;
    g.my.job_lv.fill(5);
    g.my.player_name = "ユウ";
    open_at(12);
    g.my.job = r.before.job;
    g.my.stones = r.before.stones;
    g.my.point = r.before.point;
    const Tmy hero = g.my;
    const Transient t = g.t;
    screen.answers = {r.yes};

    ASSERT_EQ(press(g, r.button), "");
    EXPECT_EQ((Trade{g.my.job, g.my.stones, g.my.point}), r.after);
    Tmy rest = g.my;
    rest.job = hero.job, rest.stones = hero.stones, rest.point = hero.point;
    EXPECT_EQ(rest, hero);
    EXPECT_EQ(g.t, t);
    Lines want = {"sound key.wav"};
    want.insert(want.end(), r.seen.begin(), r.seen.end());
    EXPECT_EQ(seen(), want);
    EXPECT_TRUE(g.w.job_box.visible);  // the box stays open for another choice
}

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
    refresh_status(g);
    EXPECT_EQ(g.my.point, 0);
    EXPECT_EQ(g.w.rank_l.caption, "0点 ,Rank>ランク0");
}

TEST_F(Rebirth, TheMessageShowsUnderTheBoxOnceTheRefreshRuns) {
    g.my.stones = 0;
    open_at(10);
    refresh_status(g);
    EXPECT_EQ(g.w.moji_l2.caption, "どの人生を送りますか？\r貴方なたは今【職0】です。");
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
        g.my.stones = o.need;
        g.my.point = 2000;
        ASSERT_EQ(press(g, o.button), "") << o.button;
        EXPECT_EQ(g.my.job, o.job) << o.button;
        EXPECT_EQ(g.my.stones, o.need - o.take) << o.button;
        EXPECT_EQ(g.my.point, 2000 + o.bonus) << o.button;
    }
}

}  // namespace
}  // namespace sol::test
