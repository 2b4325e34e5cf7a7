// The advance button: the end of the road, food, walking away, bosses, gates, story points.
#include <algorithm>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "fixture.h"

namespace sol::test {
namespace {

using Lines = std::vector<std::string>;

// The transcript of the footsteps for draws x, y, a, b.
Lines footstep_lines(int x, int y, int a, int b) {
    // Two draws of 60 come before the first pause and two of 25 before the second. A test that
    // scripts a walk must supply its four values in this order, ahead of any value for the event
    // roll.
    return {"draw R(60)=" + std::to_string(x), "draw R(60)=" + std::to_string(y), "pause 60",
            "draw R(25)=" + std::to_string(a), "draw R(25)=" + std::to_string(b), "pause 20"};
}

// Joins partial transcripts in the order given, so that an expected log can mix fixed lines with
// footstep_lines.
Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A metre where nothing happens: r = 30 of the event roll, and a fed hero of job 0 draws
// nothing in the after-step.
constexpr i32 kCalm = 30;

struct Advance : GameFixture {
    // The hero as he stood when each transcript line was written: what a step did before it
    // handed over to the end-of-battle check, whatever that check then does.
    struct Moment {
        i32 hp, food, distance;
    };
    // Runs parallel to log: moments[i] is the hero at the time log[i] was written. The indices
    // agree only while log is left alone, since clearing log does not clear this vector.
    std::vector<Moment> moments;
    Advance() {
        // Takes the place of any earlier writer, so it must fill log itself; the checks on the
        // transcript depend on it. Both vectors grow in the same call, which keeps their indices
        // equal.
        g.trace.write = [this](std::string_view l) {
            log.emplace_back(l);
            moments.push_back({g.my.hp, g.my.food, g.my.distance});
        };
    }
    std::size_t index_of(const std::string& line) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == line) return i;
        // A missing line gives log.size(), which is no valid index into moments. Callers must
        // check for it before they use the result.
        return log.size();
    }
    bool logged_after(const std::string& first, const std::string& prefix) const {
        // The search begins at the line first itself, and prefix has to stand at the start of a
        // line. If first was never written, the loop has nothing to visit and the answer is false.
        for (std::size_t i = index_of(first); i < log.size(); ++i)
            if (log[i].rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Puts the hero one metre before `d` and presses go_b; `roll`: a calm event roll is
    // scripted after the footsteps.
    void step_onto(i32 d, bool roll = true) {
        // The distance is set directly, so a test can jump to a metre, or back to an earlier one,
        // without walking there. Pass roll as false where a gate or a scene ends the step before
        // the event roll, as the calm value would otherwise be left unused.
        g.my.distance = d - 1;
        draws({1, 2, 3, 4});
        if (roll) draws({kCalm});
        go_bClick(g);
    }
    // The metre got its roll of the random events.
    bool rolled() const { return logged("draw R(58)=" + std::to_string(kCalm)); }
};

TEST_F(Advance, AnOrdinaryStepWalksEatsAndRollsTheMetre) {
    g.my.distance = 40;
    // These leave traces of an earlier metre: an open item list with the wider window, a hidden
    // back button and an old text. The step has to clear them all away.
    g.w.list_box.visible = true;
    g.w.width = 373;
    g.w.back_b.visible = false;
    g.w.moji_l.caption = "前の話";
    // 59 and 24 are the highest results of the two ranges and 0 is the lowest, so the footsteps
    // are tried at their limits.
    draws({59, 0, 24, 13, kCalm});
    go_bClick(g);

    EXPECT_EQ(g.my.distance, 41);
    EXPECT_EQ(g.my.food, 99);
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 263);
    EXPECT_TRUE(g.w.back_b.visible);
    EXPECT_TRUE(g.w.go_b.visible);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_EQ(g.w.moji_l.caption, "");
    Lines head = concat({{"sound key.wav"}, footstep_lines(59, 0, 24, 13), {"caption moji_l"}});
    // Guards the iterator arithmetic below, which would run past the end of a shorter log. Only
    // the head is compared; the roll is checked separately.
    ASSERT_GE(log.size(), head.size());
    EXPECT_EQ(Lines(log.begin(), log.begin() + long(head.size())), head);
    EXPECT_TRUE(rolled());
}

TEST_F(Advance, AtTheEndOfTheRoadAPressOnlyPlaysTheKey) {
    g.my.distance = 500;
    g.my.food = 1;  // would starve, were anything eaten
    go_bClick(g);
    // Draws are written to the transcript too, so this single line shows that there were neither
    // footsteps nor a roll.
    EXPECT_EQ(log, Lines{"sound key.wav"});
    EXPECT_EQ(g.my.distance, 500);
    EXPECT_EQ(g.my.food, 1);
    EXPECT_EQ(g.my.hp, 10);
    EXPECT_EQ(rng.scripted_left(), 0u);
}

TEST_F(Advance, UpgradablePlotsShowTheUpgradeButton) {
    struct Row {
        i32 code;
        bool shown;
    } rows[] = {{0, false},  {1, true},  {7, true},  {8, false},  {10, true},  {11, true},
                {12, false}, {20, true}, {28, true}, {29, false}, {31, false}, {50, false}};
    // The codes test the edges of the ranges: 7 shows the button and 8 does not, 11 does and 12
    // does not, 28 does and 29 does not. The twelve steps eat 12 of the hero's 100 food, so he
    // never starves on the way.
    for (const Row& r : rows) {
        SCOPED_TRACE("code " + std::to_string(r.code));
        // The button is reset for each row, as one shown for the previous code would hide a step
        // that fails to show it.
        g.w.tochi_b2.visible = false;
        g.my.land[61] = r.code;
        step_onto(61);
        EXPECT_EQ(g.w.tochi_b2.visible, r.shown);
    }
}

// ---- food -------------------------------------------------------------------------------

struct FoodRow {
    // food_after is the food left after the step, or for a starving hero at the moment he falls.
    const char* name;
    i32 job, food;
    bool starves;
    i32 food_after;
};

struct Food : Advance, ::testing::WithParamInterface<FoodRow> {};

TEST_P(Food, EatsAndStarves) {
    const FoodRow& r = GetParam();
    g.my.job = r.job;
    g.my.food = r.food;
    g.my.distance = 40;
    draws({1, 2, 3, 4, kCalm, 1});  // 1: a hungry hero keeps his complaint to himself
    go_bClick(g);
    if (r.starves) {
        // the death that follows is the end-of-battle check's: look at the hero as he fell
        const std::string starved = "type 「ううう・・・お腹が減って、もうダメだ・・・」";
        const std::size_t i = index_of(starved);
        // Without this check a missing line would give an index past the end of moments.
        ASSERT_LT(i, log.size());
        EXPECT_EQ(moments[i].hp, 0);
        EXPECT_EQ(moments[i].food, r.food_after);
        // The metre is walked before hunger is settled: he falls on 41, not on 40.
        EXPECT_EQ(moments[i].distance, 41);
        EXPECT_FALSE(rolled());
        // Starving ends the step before the text is cleared and before the event roll.
        EXPECT_FALSE(logged_after(starved, "caption moji_l"));
        EXPECT_TRUE(logged_after(starved, "sound die.wav"));  // the end-of-battle check kills
        // Six values were scripted and the footsteps took four. The calm roll and the 1 are still
        // waiting, so the death used no scripted draw.
        EXPECT_EQ(rng.scripted_left(), 2u);
    } else {
        EXPECT_EQ(g.my.food, r.food_after);
        EXPECT_EQ(g.my.distance, 41);
        EXPECT_EQ(g.my.hp, 10);
        EXPECT_TRUE(rolled());
    }
}

// Hunger strikes when the food is at zero or below after the meal. Job 0 goes from 1 to 0 and
// falls, but from 2 to 1 and lives. Job 21 skips the meal, so 1 stays 1, while 0 and -3 still kill
// him unchanged.
INSTANTIATE_TEST_SUITE_P(Advance, Food,
                         ::testing::Values(FoodRow{"LastMouthfulStarvesJob0", 0, 1, true, 0},
                                           FoodRow{"TwoLeftIsStillAlive", 0, 2, false, 1},
                                           FoodRow{"ProspectorEatsNothing", 21, 1, false, 1},
                                           FoodRow{"ProspectorWithNoFoodStillStarves", 21, 0, true,
                                                   0},
                                           FoodRow{"ProspectorInDebtStarves", 21, -3, true, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- walking away from what waits for the sword -----------------------------------------

struct AwayRow {
    const char* name;
    // pending is the value of pending_event when the button is pressed. The hp and max_hp columns
    // are kept apart because some events hurt by one and some lower the other.
    i32 pending, hp, max_hp;
    Lines after_flash;  // the transcript after "sound key.wav", "flash red"
    i32 hp_after, max_hp_after, pending_after;
};

struct WalkAway : Advance, ::testing::WithParamInterface<AwayRow> {};

TEST_P(WalkAway, CostsAndStays) {
    const AwayRow& r = GetParam();
    g.my.distance = 77;
    g.my.hp = r.hp;
    g.my.max_hp = r.max_hp;
    g.t.pending_event = r.pending;
    // This picture is loaded so that the thorns have something to show again: their rows expect
    // "show trap5.bmp" where the others expect "clear".
    load_bak(g, "trap5.bmp");
    g.w.yes_box.visible = r.pending >= 7;
    g.w.yes_box.caption = "SELECT";
    g.t.offer_item = 5;
    go_bClick(g);

    // The whole transcript is compared, so a footstep or a random draw after the penalty would
    // fail the test. The press is spent on the penalty, and the hero neither moves nor eats.
    EXPECT_EQ(log, concat({{"sound key.wav", "flash red"}, r.after_flash}));
    EXPECT_EQ(g.my.hp, r.hp_after);
    EXPECT_EQ(g.my.max_hp, r.max_hp_after);
    EXPECT_EQ(g.t.pending_event, r.pending_after);
    EXPECT_EQ(g.my.distance, 77);
    EXPECT_EQ(g.my.food, 100);
    // an offer stays as it was: only its answer takes the box away
    EXPECT_EQ(g.w.yes_box.visible, r.pending >= 7);
    EXPECT_EQ(g.w.yes_box.caption, "SELECT");
    EXPECT_EQ(g.t.offer_item, 5);
}

// Event 1 takes 50 to 1 and 3 to 1, but at 2 hp it deals 0. Event 2 lowers max_hp from 10 to 9 and
// leaves hp at 10; at 3 it takes nothing, though its message is the same. The mine's 5 fits half
// of a max_hp of 11, rounded down, and the thorns' 2 and 3 fit a quarter of 10 and of 13. Events 5
// and 6 stay pending; the others become 0.
INSTANTIATE_TEST_SUITE_P(
    Advance, WalkAway,
    ::testing::Values(
        AwayRow{"TrapLeavesOneHp", 1, 50, 60, {"type 49ダメージくらった", "clear"}, 1, 60, 0},
        AwayRow{"TrapAtThreeHp", 1, 3, 10, {"type 2ダメージくらった", "clear"}, 1, 10, 0},
        AwayRow{"TrapAtTwoHpDealsNothing", 1, 2, 10, {"type 0ダメージくらった", "clear"}, 2, 10, 0},
        AwayRow{"StrangeTrap", 2, 10, 10, {"type 最大Hpが1減ってしまった", "clear"}, 10, 9, 0},
        AwayRow{
            "StrangeTrapStopsAtThree", 2, 3, 3, {"type 最大Hpが1減ってしまった", "clear"}, 3, 3, 0},
        AwayRow{"Mine", 4, 10, 11, {"type 5ダメージくらった", "clear"}, 5, 11, 0},
        AwayRow{"Thorns", 5, 10, 10, {"type 2ダメージくらった", "show trap5.bmp"}, 8, 10, 5},
        AwayRow{
            "ThornsAfterACut", 6, 10, 13, {"type 3ダメージくらった", "show trap5.bmp"}, 7, 13, 6},
        AwayRow{"TravellersOffer", 7, 10, 10, {"clear"}, 10, 10, 0},
        AwayRow{"WarriorsChallenge", 8, 10, 10, {"clear"}, 10, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Advance, AMineWalkedAwayFromCanKill) {
    g.my.distance = 77;
    g.my.hp = 3;
    g.t.pending_event = 4;
    go_bClick(g);
    // moments[3] and log[3] are read below, so at least four lines are needed.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(Lines(log.begin(), log.begin() + 3),
              (Lines{"sound key.wav", "flash red", "type 5ダメージくらった"}));
    // The damage is not cut off at zero: 3 - 5 gives -2. The fourth line is the first one written
    // after the loss, so its moment shows the hp before the check for death can change it.
    EXPECT_EQ(moments[3].hp, -2);  // hurt before the end-of-battle check looks at him
    EXPECT_EQ(log[3], "sound die.wav");
    EXPECT_EQ(log.back(), "clear");
    EXPECT_EQ(g.t.pending_event, 0);
}

TEST_F(Advance, ThornsWalkedAwayFromCanKill) {
    g.my.distance = 77;
    g.my.hp = 2;
    g.t.pending_event = 6;
    load_bak(g, "trap5.bmp");
    go_bClick(g);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(Lines(log.begin(), log.begin() + 4),
              (Lines{"sound key.wav", "flash red", "type 2ダメージくらった", "show trap5.bmp"}));
    // 2 - 2 leaves exactly 0, which already counts as dead. The moment is the fifth line's because
    // the thorns are shown again before the death sound.
    EXPECT_EQ(moments[4].hp, 0);
    EXPECT_EQ(log[4], "sound die.wav");
}

TEST_F(Advance, ABoxIsLeftBehindAsAnOrdinaryStep) {
    g.my.distance = 77;
    g.t.pending_event = 3;
    // A box costs nothing to leave, so this press needs the full script of a walk: four values for
    // the footsteps and one for the roll.
    draws({1, 2, 3, 4, kCalm});
    go_bClick(g);
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_EQ(g.my.distance, 78);
    EXPECT_EQ(g.my.food, 99);
    EXPECT_FALSE(logged("flash red"));
    EXPECT_TRUE(rolled());
}

TEST_F(Advance, ThornsHoldTheHeroPressAfterPress) {
    g.my.distance = 77;
    g.my.max_hp = g.my.hp = 10;
    g.t.pending_event = 5;
    // Each press costs 2 of the 10 hp, so 10 becomes 8, 6 and then 4. No draws are scripted
    // because the hero never sets off while the thorns are pending.
    for (int i = 0; i < 3; ++i) go_bClick(g);
    EXPECT_EQ(g.my.hp, 4);
    EXPECT_EQ(g.my.distance, 77);
    EXPECT_EQ(g.t.pending_event, 5);
}

// ---- the fixed bosses -------------------------------------------------------------------

struct BossRow {
    const char* name;
    // stage is the value boss_stage must have on arrival for this boss to appear.
    i32 distance, stage;
    Lines arrival;  // from the first sound of the boss to its picture
    i32 kind;
    const char* enemy;
    i32 enemy_lv, enemy_hp;  // for a hero of level 7
};

struct Bosses : Advance, ::testing::WithParamInterface<BossRow> {};

TEST_P(Bosses, ComeOnTheirMetre) {
    const BossRow& r = GetParam();
    g.my.lv = 7;
    g.my.boss_stage = r.stage;
    g.my.distance = r.distance - 1;
    // Buttons that may already be hidden are shown first, so that the checks below prove the boss
    // hides them.
    g.w.back_b.visible = g.w.tochi_b.visible = g.w.tochi_b2.visible = true;
    // Only the footsteps are scripted: a boss takes the place of the event roll, and the exact
    // comparison of the log would expose an extra draw.
    draws({1, 2, 3, 4});
    go_bClick(g);

    EXPECT_EQ(
        log,
        concat({{"sound key.wav"}, footstep_lines(1, 2, 3, 4), {"caption moji_l"}, r.arrival}));
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_kind, r.kind);
    EXPECT_EQ(g.t.enemy_name, r.enemy);
    EXPECT_EQ(g.t.enemy_lv, r.enemy_lv);
    EXPECT_EQ(g.t.enemy_hp, r.enemy_hp);
    EXPECT_FALSE(g.w.go_b.visible);
    EXPECT_FALSE(g.w.back_b.visible);
    EXPECT_FALSE(g.w.tochi_b.visible);
    EXPECT_FALSE(g.w.tochi_b2.visible);
    EXPECT_FALSE(g.w.item_b.visible);
    EXPECT_EQ(g.my.distance, r.distance);
}

// Each boss waits for the stage its predecessor leaves, 0 to 4. The first two sound before their
// music and the other three after it, and the log must keep that order. The picture numbers do not
// follow the stages: stage 3 shows boss4.bmp and stage 4 shows boss3.bmp. With the hero at level 7
// the enemies come out 4, 5, 6, 10 and 20 levels above him.
INSTANTIATE_TEST_SUITE_P(
    Advance, Bosses,
    ::testing::Values(BossRow{"FireBird",
                              100,
                              0,
                              {"sound dragon.wav", "music mar00.mid", "type 火の鳥がアラワレタ!!",
                               "show boss0.bmp"},
                              101,
                              "火の鳥",
                              11,
                              59},
                      BossRow{"Dragon",
                              200,
                              1,
                              {"sound dragon.wav", "music mar00.mid", "type ドラゴンがアラワレタ!!",
                               "show boss1.bmp"},
                              102,
                              "ドラゴン",
                              12,
                              77},
                      BossRow{"BigO",
                              300,
                              2,
                              {"music mar00.mid", "sound dragon.wav",
                               "type 巨神ビッグ・オーがアラワレタ!!", "show boss2.bmp"},
                              103,
                              "ビッグ・オー",
                              13,
                              97},
                      BossRow{"Princess",
                              400,
                              3,
                              {"music mar00.mid", "sound dragon.wav",
                               "type 王女リリアスがアラワレタ!!", "show boss4.bmp"},
                              107,
                              "王女リリアス",
                              17,
                              142},
                      BossRow{"NightKnight",
                              500,
                              4,
                              {"music ending.mid", "sound dragon.wav",
                               "type 夜の騎士リリウスがアラワレタ!!", "show boss3.bmp"},
                              111,
                              "リリウス",
                              27,
                              222}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Advance, ABeatenOrDistantBossLeavesTheMetreToChance) {
    // A boss needs its exact stage, so the rows lie on both sides of it: 200 wants stage 1 and is
    // tried with 0 and with 2. Neither a higher nor a lower stage brings him out.
    struct Row {
        i32 distance, stage;
    } rows[] = {{100, 1}, {200, 0}, {200, 2}, {300, 5}, {400, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE("at " + std::to_string(r.distance) + " with stage " + std::to_string(r.stage));
        // rolled() searches the whole log, so a roll left from the previous row would satisfy it.
        log.clear();
        g.my.boss_stage = r.stage;
        step_onto(r.distance);
        EXPECT_FALSE(g.t.in_battle);
        EXPECT_TRUE(g.w.go_b.visible);
        EXPECT_TRUE(rolled());
    }
}

// ---- the gates --------------------------------------------------------------------------

TEST_F(Advance, TheDoorAt201ThrowsBackAHeroWhoNeverServed) {
    // A level of 1 in job_lv[20] is not enough for the door; the next test passes with 2.
    g.my.job_lv[20] = 1;
    // Code 4 can be upgraded, so the button shows whether the step looks at the plot where the
    // hero lands, 201 - 50 = 151.
    g.my.land[151] = 4;
    step_onto(201, false);
    EXPECT_EQ(g.my.distance, 151);
    // seen() gives the transcript without its draws, so the footsteps appear here only as their
    // two pauses.
    EXPECT_EQ(seen(),
              (Lines{"sound key.wav", "pause 60", "pause 20", "caption moji_l",
                     "type 扉があって先へ進めない。", "push 何かの力によって50m吹き飛ばされた!!"}));
    EXPECT_TRUE(g.w.tochi_b2.visible);  // the inn at 151 m can be built up
    EXPECT_FALSE(rolled());
}

TEST_F(Advance, TheDoorAt201OpensForAFormerServant) {
    // The hero's present job is 4, so it is the level kept in job_lv[20] that opens the door.
    g.my.job = 4;
    g.my.job_lv[20] = 2;
    step_onto(201);
    EXPECT_EQ(g.my.distance, 201);
    EXPECT_TRUE(rolled());
}

TEST_F(Advance, TheGiantAt301SendsBackTheWeak) {
    // 99 is the last level turned away; 100 passes below. The throw is 50 m again, from 301 to
    // 251.
    g.my.lv = 99;
    g.my.land[251] = 4;
    step_onto(301, false);
    EXPECT_EQ(g.my.distance, 251);
    EXPECT_TRUE(logged("type 巨神ﾋﾞｯｸﾞ･ｵｰ「おまえは弱すぎる････」"));
    EXPECT_TRUE(logged("push 何かの力によって50m吹き飛ばされた!!"));
    EXPECT_FALSE(g.w.tochi_b2.visible);  // only the 201 m door looks at the plot it lands on
    EXPECT_FALSE(rolled());

    // The first step's lines must go, or the later checks of the log could be answered by the
    // wrong step.
    log.clear();
    g.my.lv = 100;
    step_onto(301);
    EXPECT_EQ(g.my.distance, 301);
    EXPECT_TRUE(rolled());
}

TEST_F(Advance, At400TheHeroIsHeldSilentlyWhateverTheBoss) {
    // Stage 3 is not among these, as it is the one that brings a boss to metre 400.
    for (i32 stage : {0, 4, 5}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        g.my.boss_stage = stage;
        g.my.job_lv[26] = 1;
        g.my.distance = 400;
        const i32 food = g.my.food;
        // Two presses show that the hold lasts, and that the first one changes nothing that would
        // let the second through.
        for (int i = 0; i < 2; ++i) {
            log.clear();
            draws({1, 2, 3, 4});
            go_bClick(g);
            EXPECT_EQ(g.my.distance, 400);
            // Nothing is said and nothing is rolled: the walk breaks off after the old text is
            // cleared, so the hero is back at 400 without a message.
            EXPECT_EQ(seen(), (Lines{"sound key.wav", "pause 60", "pause 20", "caption moji_l"}));
        }
        // The held press still costs its mouthful, one food for each of the two presses.
        EXPECT_EQ(g.my.food, food - 2);
    }
    log.clear();
    // One level more in job_lv[26] lifts the hold. step_onto(401) starts from 400, so it is the
    // same press that failed above.
    g.my.job_lv[26] = 2;
    step_onto(401);
    EXPECT_EQ(g.my.distance, 401);
    EXPECT_TRUE(rolled());
}

// ---- story points -----------------------------------------------------------------------

struct StoryRow {
    const char* name;
    // stage is story_stage before the step, which is also the number of the last scene seen.
    i32 distance, stage;
    i32 scene;  // 0: no scene, the metre is rolled
};

struct Story : Advance, ::testing::WithParamInterface<StoryRow> {};

TEST_P(Story, PlaysEachSceneOnceInOrder) {
    const StoryRow& r = GetParam();
    g.my.story_stage = r.stage;
    // A scene takes the place of the event roll, so the calm value is scripted only for rows
    // without one.
    step_onto(r.distance, r.scene == 0);
    if (r.scene) {
        EXPECT_EQ(g.my.story_stage, r.stage + 1);
        EXPECT_EQ(g.trace.stories, std::vector<i32>{r.scene});
        // the advance ends with the scene, whose script is missing here: an error box says so
        const std::string file = "dat/story" + std::to_string(r.scene) + ".dat";
        const auto at = std::find(log.begin(), log.end(), "story " + std::to_string(r.scene));
        // at + 1 is used below, which is valid only if the scene's line was found.
        ASSERT_NE(at, log.end());
        // Everything after the scene's line is compared, so any further event on this metre would
        // show up as an extra line.
        EXPECT_EQ(std::vector<std::string>(at + 1, log.end()),
                  std::vector<std::string>{
                      "error " + file + ": ファイルがありません\\rこの物語は読めませんでした。"});
        EXPECT_FALSE(rolled());
    } else {
        EXPECT_EQ(g.my.story_stage, r.stage);
        EXPECT_TRUE(g.trace.stories.empty());
        EXPECT_TRUE(rolled());
    }
}

// A scene plays when its metre is reached with a stage one below its number: metre 30 plays scene
// 2 at stage 1 but nothing at stage 0. Metre 10 at stage 1 has had its scene, and 430 at stage 21
// has none left.
INSTANTIATE_TEST_SUITE_P(
    Advance, Story,
    ::testing::Values(StoryRow{"First", 10, 0, 1}, StoryRow{"SecondAfterFirst", 30, 1, 2},
                      StoryRow{"SecondBeforeFirst", 30, 0, 0}, StoryRow{"FirstAgain", 10, 1, 0},
                      StoryRow{"ThirtyMetreGap", 180, 8, 9}, StoryRow{"PastTheDoor", 210, 9, 10},
                      StoryRow{"Last", 430, 20, 21}, StoryRow{"AllSeen", 430, 21, 0},
                      StoryRow{"NotAStoryMetre", 160, 8, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Advance, AMissedSceneStillPlaysOnTheNextArrival) {
    step_onto(30);  // scene 1 not yet seen: scene 2 waits
    step_onto(10, false);
    step_onto(30, false);
    // Passing 30 too early did not use up scene 2: it plays after scene 1, and the stage has risen
    // once for each scene, from 0 to 2.
    EXPECT_EQ(g.trace.stories, (std::vector<i32>{1, 2}));
    EXPECT_EQ(g.my.story_stage, 2);
}

}  // namespace
}  // namespace sol::test
