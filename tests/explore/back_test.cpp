// The back button: a step back, what it leaves behind, thorns, and the free inn.
#include <string>
#include <vector>

#include "explore/explore.h"
#include "fixture.h"

namespace sol::test {
namespace {

using Lines = std::vector<std::string>;

// A metre where nothing happens: r = 30 of the event roll; a fed hero of job 0 draws nothing
// in the after-step.
constexpr i32 kCalm = 30;

// The footsteps "ザッ": three at (x, y) draws, then one at (60 + a, 60 + b).
constexpr i32 kSteps[] = {1, 2, 3, 4, 5, 6, 7, 8};
// Spells out the transcript that the values of kSteps leave. Because the values run from 1 to 8, a
// swapped or missing draw shows up as a wrong number.
Lines footstep_lines() {
    return {"draw R(60)=1", "draw R(60)=2", "pause 20", "draw R(60)=3", "draw R(60)=4", "pause 20",
            "draw R(60)=5", "draw R(60)=6", "pause 20", "draw R(25)=7", "draw R(25)=8", "pause 10"};
}

// The scripted values are used up in the order they were queued, so steps() has to come before the
// draws of the event chance and the metre roll.
struct Back : GameFixture {
    void steps() {
        for (i32 v : kSteps) rng.script(v);
    }
    // Recognises the roll by the value kCalm, so it is meaningful only where kCalm was scripted.
    bool rolled() const { return logged("draw R(58)=" + std::to_string(kCalm)); }
    // Matches the draw with whatever value it gave. The closing bracket in the prefix keeps R(58)
    // and R(512) from counting as R(5).
    bool drew_the_event_chance() const {
        for (const auto& l : log)
            if (l.rfind("draw R(5)=", 0) == 0) return true;
        return false;
    }
};

// The chance draw of 1 lets the event roll follow. Only the head of the log is compared, so lines
// written after the roll do not matter here.
TEST_F(Back, AStepBackDrawsTheFootstepsAndRollsTheMetre) {
    g.my.distance = 40;
    g.w.list_box.visible = true;
    g.w.width = 373;
    steps();
    draws({1, kCalm});
    back_bClick(g);

    EXPECT_EQ(g.my.distance, 39);
    EXPECT_EQ(g.my.food, 100);  // walking back eats nothing
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 263);
    Lines head = {"sound but.wav"};
    const Lines feet = footstep_lines();
    head.insert(head.end(), feet.begin(), feet.end());
    head.push_back("draw R(5)=1");
    head.push_back("draw R(58)=30");
    // Stops the test on a short log, since the next line would otherwise build an iterator past
    // its end.
    ASSERT_GE(log.size(), head.size());
    EXPECT_EQ(Lines(log.begin(), log.begin() + long(head.size())), head);
}

// ---- where the step ends, and whether the metre rolls -------------------------------------

struct StepRow {
    const char* name;
    i32 job, from;
    bool chance_drawn;  // R(5) is drawn (never at the inn)
    i32 chance;         // its scripted value
    i32 to;
    bool inn, rolls;
};

struct BackSteps : Back, ::testing::WithParamInterface<StepRow> {};

// Job 19 walks two metres and job 0 walks one. A step that would end on 0 reaches the inn, and the
// hero is set on metre 1: 2 - 2 and 1 - 1 both end there, while 3 - 2 is plain metre 1 without the
// inn.
TEST_P(BackSteps, EndWhereTheJobTakesTheHero) {
    const StepRow& r = GetParam();
    g.my.job = r.job;
    g.my.distance = r.from;
    g.w.back_b.visible = true;
    steps();
    // A value is queued only where a draw is expected. A draw too few is caught by the count of
    // leftovers, and an unexpected chance or kCalm roll by the two log checks.
    if (r.chance_drawn) draws({r.chance});
    if (r.rolls) draws({kCalm});
    back_bClick(g);

    EXPECT_EQ(g.my.distance, r.to);
    EXPECT_EQ(drew_the_event_chance(), r.chance_drawn);
    EXPECT_EQ(rolled(), r.rolls);
    EXPECT_EQ(logged("type 宿屋に到着した。"), r.inn);
    EXPECT_EQ(g.w.back_b.visible, !r.inn);
    EXPECT_EQ(rng.scripted_left(), 0u);
}

// A chance of 0 leaves the metre calm and the other values tried let it roll. MetreOneNeverRolls
// scripts 4, which would pass the chance, so it is the metre itself that stops the roll.
INSTANTIATE_TEST_SUITE_P(
    Back, BackSteps,
    ::testing::Values(StepRow{"FourInFiveRoll", 0, 3, true, 1, 2, false, true},
                      StepRow{"OneInFiveIsCalm", 0, 3, true, 0, 2, false, false},
                      StepRow{"MetreOneNeverRolls", 0, 2, true, 4, 1, false, false},
                      StepRow{"SamuraiFromTwoReachesTheInn", 19, 2, false, 0, 1, true, false},
                      StepRow{"SamuraiFromThreeStopsOnMetreOne", 19, 3, true, 3, 1, false, false},
                      StepRow{"SamuraiWalksTwoMetres", 19, 40, true, 2, 38, false, true},
                      StepRow{"FromMetreOneToTheInn", 0, 1, false, 0, 1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what waits on the metre ------------------------------------------------------------

struct LeftRow {
    const char* name;
    i32 pending;
};

struct BackLeftBehind : Back, ::testing::WithParamInterface<LeftRow> {};

// The chance of 0 keeps the new metre from rolling, so a pending_event of 0 can only mean that the
// old one was dropped.
TEST_P(BackLeftBehind, ForFree) {
    g.my.distance = 40;
    g.my.max_hp = g.my.hp = 20;
    g.t.pending_event = GetParam().pending;
    steps();
    draws({0});
    back_bClick(g);
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_EQ(g.my.hp, 20);
    EXPECT_EQ(g.my.max_hp, 20);
    EXPECT_EQ(g.my.distance, 39);
    EXPECT_FALSE(logged("flash red"));
}

// Codes 5 and 6 are absent because thorns hold the hero; the tests below cover them.
INSTANTIATE_TEST_SUITE_P(Back, BackLeftBehind,
                         ::testing::Values(LeftRow{"Trap", 1}, LeftRow{"StrangeTrap", 2},
                                           LeftRow{"Box", 3}, LeftRow{"Mine", 4},
                                           LeftRow{"TravellersOffer", 7},
                                           LeftRow{"WarriorsChallenge", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// No footsteps are scripted because a held hero takes no step. Three presses cost 2 HP apiece: 10,
// 8, 6, 4.
TEST_F(Back, ThornsHurtOnEveryPressAndHold) {
    g.my.distance = 40;
    g.my.max_hp = g.my.hp = 10;
    g.t.pending_event = 5;
    load_bak(g, "trap5.bmp");
    back_bClick(g);
    EXPECT_EQ(log,
              (Lines{"sound but.wav", "flash red", "type 2ダメージくらった", "show trap5.bmp"}));
    back_bClick(g);
    g.t.pending_event = 6;  // one cut of the sword changes nothing for the back button
    back_bClick(g);
    EXPECT_EQ(g.my.hp, 4);
    EXPECT_EQ(g.my.distance, 40);
    EXPECT_EQ(g.t.pending_event, 6);
}

// Thorns that kill leave the hero 10 m back, free of them.
TEST_F(Back, ThornsThatKillNoLongerHoldTheHero) {
    g.my.distance = 40;
    g.my.max_hp = 10;
    g.my.hp = 2;
    g.t.pending_event = 5;
    back_bClick(g);
    EXPECT_TRUE(logged("sound die.wav"));
    EXPECT_EQ(g.my.distance, 30);
    EXPECT_EQ(g.t.pending_event, 0);
    // The first press logged its own red flash, which would spoil the last check.
    log.clear();
    steps();
    draws({0});
    back_bClick(g);
    EXPECT_EQ(g.my.distance, 29);
    EXPECT_EQ(g.my.hp, 1);
    EXPECT_FALSE(logged("flash red"));
}

// ---- the upgrade button and the inn -----------------------------------------------------

TEST_F(Back, UpgradablePlotsShowTheUpgradeButton) {
    struct Row {
        i32 code;
        bool shown;
    } rows[] = {{0, false},  {1, true},  {8, false}, {11, true},
                {12, false}, {28, true}, {30, false}};
    // The button is hidden before each row so that a visible one from the row before cannot pass.
    // The hero steps from 41 to 40, the plot being set, and the chance of 0 keeps events out.
    for (const Row& r : rows) {
        SCOPED_TRACE("code " + std::to_string(r.code));
        g.w.tochi_b2.visible = false;
        g.my.distance = 41;
        g.my.land[40] = r.code;
        steps();
        draws({0});
        back_bClick(g);
        EXPECT_EQ(g.w.tochi_b2.visible, r.shown);
    }
}

TEST_F(Back, TheRoadsStartIsNoPlotForTheUpgradeButton) {
    g.my.distance = 1;
    // The step aims at 0 but leaves the hero on metre 1, so that plot is cleared too and cannot be
    // what decides the button.
    g.my.land[1] = 0;
    g.my.land[0] = 5;  // only a damaged save can put anything there
    g.w.tochi_b2.visible = false;
    steps();
    back_bClick(g);
    EXPECT_FALSE(g.w.tochi_b2.visible);
}

// Both seals must give the same result, with gold unchanged at 7. The inn draws no event chance,
// so the footsteps are all that is scripted.
TEST_F(Back, TheFreeInnHealsAndLiftsEitherSeal) {
    for (i32 seal : {1, 2}) {
        SCOPED_TRACE("seal " + std::to_string(seal));
        log.clear();
        g.my.distance = 1;
        g.my.gold = 7;
        g.my.seal = seal;
        g.my.max_hp = 30;
        g.my.hp = 3;
        g.my.max_mp = 9;
        g.my.mp = 0;
        steps();
        back_bClick(g);
        EXPECT_EQ(g.my.seal, 0);
        EXPECT_EQ(g.my.hp, 30);
        EXPECT_EQ(g.my.mp, 9);
        EXPECT_EQ(g.my.gold, 7);
        EXPECT_EQ(g.my.distance, 1);
        EXPECT_FALSE(g.w.back_b.visible);
        const Lines tail(log.end() - 5, log.end());
        EXPECT_EQ(tail, (Lines{"type 宿屋に到着した。", "type zzZZZ....", "flash blue",
                               "type 回復した!", "sound sleep.wav"}));
    }
}

}  // namespace
}  // namespace sol::test
