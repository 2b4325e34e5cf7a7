// The random events of a metre: every group with its variants, texts, pictures and sounds,
// the enemy spawn, the apostles, pits, offers and the after-step.
#include <functional>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "fixture.h"

namespace sol::test {
namespace {

using Lines = std::vector<std::string>;

// A hero with room to gain in every value: the roll's status refresh cuts nothing back.
struct Events : GameFixture {
    // The odd MP of 7 makes rounding visible when it is halved, and 50 food keeps hunger out of
    // tests that do not ask for it. The level of 9 is what the expected enemy levels and hit
    // points are worked out from.
    Events() {
        Tmy& m = g.my;
        m.lv = 9;
        m.max_hp = 100;
        m.hp = 20;
        m.max_mp = 50;
        m.mp = 7;
        m.exp = 5;
        m.food = 50;
        m.gold = 0;
        m.distance = 40;
    }
    // The first value answers R(58), which picks the group, and the rest answer that group's own
    // draws in order. The leftover check catches a draw that was not made; an extra draw has to be
    // caught by comparing the log.
    void roll(std::initializer_list<i32> vs) {
        draws(vs);
        roll_event(g);
        EXPECT_EQ(rng.scripted_left(), 0u) << "draws left unused";
    }
};

// Gives the log line for a draw of v from R(n), so a transcript can list draws between sounds and
// pictures and fix their order.
std::string d(int n, int v) {
    return "draw R(" + std::to_string(n) + ")=" + std::to_string(v);
}

// ---- finds and curses: what acts at once ------------------------------------------------

struct FindRow {
    // The draws start with the group's R(58) value. The transcript is compared whole, so it must
    // list the draws too.
    const char* name;
    std::vector<i32> draws;
    Lines transcript;
    i32 hp, mp, exp, food, gold;  // after the roll; the hero starts at 20, 7, 5, 50, 0
};

struct Finds : Events, ::testing::WithParamInterface<FindRow> {};

// Besides the changed values, this checks that a find leaves the road open: no battle, no waiting
// event and no move from metre 40.
TEST_P(Finds, ActAtOnce) {
    const FindRow& r = GetParam();
    for (i32 v : r.draws) rng.script(v);
    roll_event(g);
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(log, r.transcript);
    EXPECT_EQ(g.my.hp, r.hp);
    EXPECT_EQ(g.my.mp, r.mp);
    EXPECT_EQ(g.my.exp, r.exp);
    EXPECT_EQ(g.my.food, r.food);
    EXPECT_EQ(g.my.gold, r.gold);
    EXPECT_EQ(g.my.distance, 40);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_TRUE(g.w.go_b.visible);
    EXPECT_EQ(g.t.pending_event, 0);
}

// In the drug, curse and gold groups the second draw picks the variant, and 0 gives the strongest
// one: group 18 pays 300 for 0 and 100 for 9. In group 17 a nonzero second draw goes straight to
// the music, where a third draw picks the tune; a 6 there changes nothing and logs no music line.
INSTANTIATE_TEST_SUITE_P(
    Events, Finds,
    ::testing::Values(
        FindRow{"PurpleDrug",
                {11, 0},
                {d(58, 11), d(10, 0), "show drug3.bmp", "type パープルドラッグ発見",
                 "push HP,MPが50回復", "sound drug2.wav"},
                70,
                57,
                5,
                50,
                0},
        FindRow{"BlueDrug",
                {13, 9},
                {d(58, 13), d(10, 9), "show drug2.bmp", "type ブルードラッグ発見",
                 "type ブルードラッグ発見\\rHPが10回復", "sound drug.wav"},
                30,
                7,
                5,
                50,
                0},
        FindRow{"WhiteDrug",
                {14, 0},
                {d(58, 14), d(10, 0), "show drug4.bmp", "type ホワイトドラッグ発見",
                 "push 経験値が50増加", "sound drug2.wav"},
                20,
                7,
                55,
                50,
                0},
        FindRow{"RedDrug",
                {15, 6},
                {d(58, 15), d(10, 6), "show drug.bmp", "type レッドドラッグ発見",
                 "type レッドドラッグ発見\\rMPが5回復", "sound drug.wav"},
                20,
                12,
                5,
                50,
                0},
        FindRow{"YellowDrug",
                {14, 7},
                {d(58, 14), d(10, 7), "show drug5.bmp", "type イエロードラッグ発見",
                 "type イエロードラッグ発見\\r食料が5回復", "sound drug.wav"},
                20,
                7,
                5,
                55,
                0},
        FindRow{"CurseOfM",
                {16, 0},
                {d(58, 16), d(10, 0), "show noroi2.bmp", "type Ｍの呪いだ!!",
                 "type Ｍの呪いだ!!\\rHPとMPが1/10になってしまった!!", "sound noroi.wav"},
                3,
                1,
                5,
                50,
                0},
        FindRow{"ManEatingFlower",
                {16, 1},
                {d(58, 16), d(10, 1), "show hitokui.bmp", "type 人食い花だ!!",
                 "type 人食い花だ!!\\r食料が10減ってしまった!!", "sound noroi.wav"},
                20,
                7,
                5,
                40,
                0},
        FindRow{"CurseOfHalves",
                {16, 9},
                {d(58, 16), d(10, 9), "show noroi.bmp", "type ムンドゥグルの呪いだ!!",
                 "type ムンドゥグルの呪いだ!!\\rHPとMPが半分になってしまった!!", "sound noroi.wav"},
                10,
                4,
                5,
                50,
                0},
        FindRow{"BigNugget",
                {18, 0},
                {d(58, 18), d(10, 0), "show money2.bmp", "type 大金塊を発見!!",
                 "type 大金塊を発見!!\\rお金300円発見!!", "sound gold.wav"},
                20,
                7,
                5,
                50,
                300},
        FindRow{"GoldDust",
                {18, 9},
                {d(58, 18), d(10, 9), "show money.bmp", "type 砂金を発見!!",
                 "type 砂金を発見!!\\rお金100円発見!!", "sound gold.wav"},
                20,
                7,
                5,
                50,
                100},
        FindRow{"FirstTune",
                {17, 1, 0},
                {d(58, 17), d(10, 1), d(10, 0), "music r01.mid"},
                20,
                7,
                5,
                50,
                0},
        FindRow{"LiliasSong",
                {17, 3, 2},
                {d(58, 17), d(10, 3), d(10, 2), "music lilias_song.mid"},
                20,
                7,
                5,
                50,
                0},
        FindRow{"LastTune",
                {17, 9, 5},
                {d(58, 17), d(10, 9), d(10, 5), "music sa.mid"},
                20,
                7,
                5,
                50,
                0},
        FindRow{"TheMusicPlaysOn", {17, 2, 6}, {d(58, 17), d(10, 2), d(10, 6)}, 20, 7, 5, 50, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The results fit integer arithmetic that truncates toward zero. Variant 0 gives x / 10 + 1, so 19
// becomes 2, 0 becomes 1 and -15 becomes 0. Variant 5 gives x - x / 2, so 7 becomes 4, 1 stays 1
// and -7 becomes -4. A change to another rounding would show up in the odd and negative rows.
TEST_F(Events, CursesRoundInTheHerosFavour) {
    struct Row {
        i32 variant, hp, mp, hp_after, mp_after;
    } rows[] = {
        {0, 5, 9, 1, 1}, {0, 0, 0, 1, 1}, {0, 10, 19, 2, 2}, {0, -15, 11, 0, 2},
        {5, 7, 7, 4, 4}, {5, 1, 1, 1, 1}, {5, 0, 2, 0, 1},   {5, -7, 3, -4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("variant " + std::to_string(r.variant) + " at " + std::to_string(r.hp) + "/" +
                     std::to_string(r.mp));
        // Both values are set again for each row because the curse before has already changed
        // them.
        g.my.hp = r.hp;
        g.my.mp = r.mp;
        roll({16, r.variant});
        EXPECT_EQ(g.my.hp, r.hp_after);
        EXPECT_EQ(g.my.mp, r.mp_after);
    }
}

// Only the group and the variant are scripted, since roll() would report any value left over. A
// third log line is required to show that something follows the variant draw, but its content is
// not fixed.
TEST_F(Events, ItemAndMusicAsksForAnItemOneTimeInTen) {
    // the find's own draws and the tune after it are left to the seeded generator
    roll({17, 0});
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), d(58, 17));
    EXPECT_EQ(log[1], d(10, 0));
}

// ---- the enemy and its spawn ------------------------------------------------------------

struct SpawnRow {
    // Here kind_draws are the expected log lines, while draws are the scripted values. They differ
    // in number when R(0) or R(1) is logged without taking a value from the script.
    const char* name;
    i32 distance;
    std::vector<i32> draws;  // after r = 4
    Lines kind_draws;
    i32 kind, enemy_lv, enemy_hp;  // for a hero of level 9
    const char* empty_name;        // an entry of the name table left empty, or nullptr
};

struct Spawn : Events, ::testing::WithParamInterface<SpawnRow> {};

// The buttons start in the opposite state to the one expected, so the spawn itself has to show the
// item button and hide the road buttons.
TEST_P(Spawn, KindLevelAndHpFromTheDistance) {
    const SpawnRow& r = GetParam();
    // The entry is given as a decimal string so that nullptr can mean that the table stays as it
    // is. Clearing the drawn kind's name is what forces the second draw.
    if (r.empty_name) g.tables.enemy_names[std::size_t(std::stoi(r.empty_name))].clear();
    g.my.distance = r.distance;
    g.w.item_b.visible = false;
    g.w.back_b.visible = g.w.tochi_b.visible = g.w.tochi_b2.visible = true;
    draws({4});
    for (i32 v : r.draws) rng.script(v);
    roll_event(g);
    EXPECT_EQ(rng.scripted_left(), 0u);

    // The sound and the message come before the kind is drawn, and the picture comes after it
    // because its file name needs the final kind. With a redraw, both draws stand between them.
    Lines want = {d(58, 4), "sound enemy.wav", "type 敵があらわれた!!"};
    want.insert(want.end(), r.kind_draws.begin(), r.kind_draws.end());
    want.push_back("show e" + std::to_string(r.kind) + ".bmp");
    EXPECT_EQ(log, want);
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_kind, r.kind);
    EXPECT_EQ(g.t.enemy_name, "敵" + std::to_string(r.kind));
    EXPECT_EQ(g.t.enemy_lv, r.enemy_lv);
    EXPECT_EQ(g.t.enemy_hp, r.enemy_hp);
    EXPECT_TRUE(g.w.item_b.visible);
    EXPECT_FALSE(g.w.go_b.visible);
    EXPECT_FALSE(g.w.back_b.visible);
    EXPECT_FALSE(g.w.tochi_b.visible);
    EXPECT_FALSE(g.w.tochi_b2.visible);
    EXPECT_EQ(g.my.distance, r.distance);
}

// The range of the first draw is the distance divided by 10: 20 m gives R(2) and 500 m gives
// R(50). For this hero the level is the kind plus 4, so kind 49 is level 53. Hit points follow 6 *
// level - 10, here 308, except that kind 0 has 15 and not 14. After a redraw the level and hit
// points belong to the new kind.
INSTANTIATE_TEST_SUITE_P(
    Events, Spawn,
    ::testing::Values(
        // below 20 m there is one kind: R(0) or R(1), which take no scripted value
        SpawnRow{"At5m", 5, {}, {d(0, 0)}, 0, 4, 15, nullptr},
        SpawnRow{"At15m", 15, {}, {d(1, 0)}, 0, 4, 15, nullptr},
        SpawnRow{"At20m", 20, {1}, {d(2, 1)}, 1, 5, 20, nullptr},
        SpawnRow{"At500mFirstDraw", 500, {49}, {d(50, 49)}, 49, 53, 308, nullptr},
        // an empty name draws again from all hundred kinds
        SpawnRow{"At500mRedrawn", 500, {49, 77}, {d(50, 49), d(100, 77)}, 77, 81, 476, "49"},
        SpawnRow{"RedrawnIntoTheApostlesRange", 15, {95}, {d(1, 0), d(100, 95)}, 95, 99, 584, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// On this plot an enemy roll first draws R(3), and 0 means that nobody comes. That calm also skips
// the after-step: the angel would have healed to 21 and hunger would have logged a draw. In the
// second roll the 2 lets the enemy through, and R(4) then picks kind 3.
TEST_F(Events, OwnedLandIsCalmOneTimeInThree) {
    g.my.job = 8;   // the angel's breath would show an after-step
    g.my.food = 5;  // and so would hunger
    g.my.land[40] = 2;
    roll({0, 0});
    EXPECT_EQ(log, (Lines{d(58, 0), d(3, 0)}));
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_EQ(g.my.hp, 20);

    log.clear();
    roll({8, 2, 3});
    EXPECT_EQ(log, (Lines{d(58, 8), d(3, 2), "sound enemy.wav", "type 敵があらわれた!!", d(4, 3),
                          "show e3.bmp"}));
    EXPECT_TRUE(g.t.in_battle);
}

// With the plot at 0 there is no R(3), so the second scripted value is spent on the kind. Were a
// calm draw made, it would take the 2 and stand in the log before the sound.
TEST_F(Events, LawlessLandDrawsNoCalm) {
    roll({0, 2});
    EXPECT_EQ(log[1], "sound enemy.wav");
    EXPECT_EQ(g.t.enemy_kind, 2);
}

// The kind and the name are fixed by the combo, so no draws are listed. In these rows hit points
// rise by one with the kind, from 43 for 90 to 51 for 98.
struct ApostleRow {
    i32 combo, kind;
    const char* name;
    const char* picture;
    i32 hp;  // for a hero of level 9, the apostle's level 10
};

struct Apostles : Events, ::testing::WithParamInterface<ApostleRow> {};

// The same r range that brings ordinary enemies brings an apostle when the combo matches. The
// whole log is compared to show that no kind is drawn, and the item button stays hidden, unlike in
// an ordinary spawn.
TEST_P(Apostles, StopTheCombo) {
    const ApostleRow& r = GetParam();
    g.my.combo = r.combo;
    g.w.item_b.visible = false;
    roll({6});
    EXPECT_EQ(log, (Lines{d(58, 6), "sound gii.wav",
                          std::string("type Comboを打ち止めし使徒・") + r.name + "があらわれた!!",
                          std::string("show ") + r.picture}));
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_kind, r.kind);
    EXPECT_EQ(g.t.enemy_name, r.name);
    EXPECT_EQ(g.t.enemy_lv, 10);
    EXPECT_EQ(g.t.enemy_hp, r.hp);
    EXPECT_FALSE(g.w.go_b.visible);
    EXPECT_FALSE(g.w.back_b.visible);
    EXPECT_FALSE(g.w.item_b.visible);
}

// Most of these counts lie one short of a round number, as 9 does before 10; the last is 998. The
// match is exact, which the next test checks with neighbouring counts.
INSTANTIATE_TEST_SUITE_P(Events, Apostles,
                         ::testing::Values(ApostleRow{9, 90, "何者かの影", "combo10.bmp", 43},
                                           ApostleRow{19, 91, "黒き者", "combo20.bmp", 44},
                                           ApostleRow{29, 92, "黒き戦士", "combo30.bmp", 45},
                                           ApostleRow{39, 93, "黒き騎士", "combo40.bmp", 46},
                                           ApostleRow{49, 94, "黒き闘士", "combo50.bmp", 47},
                                           ApostleRow{99, 95, "黒き獣", "combo60.bmp", 48},
                                           ApostleRow{199, 96, "黒き悪魔", "combo200.bmp", 49},
                                           ApostleRow{499, 97, "黒き王", "combo500.bmp", 50},
                                           ApostleRow{998, 98, "戦いの跡", "combo998.bmp", 51}),
                         [](const auto& info) {
                             // The test name is built from the combo because the name field holds
                             // Japanese display text, and googletest wants parameter names of
                             // plain letters and digits that do not repeat.
                             return "Combo" + std::to_string(info.param.combo);
                         });

// These counts lie beside 9, 99 and 998. The 3 answers R(4) at 40 m, so kind 3 proves that the
// ordinary draw was made.
TEST_F(Events, TheCountAfterAnApostleBringsOrdinaryEnemiesAgain) {
    for (i32 combo : {8, 10, 100, 999}) {
        SCOPED_TRACE("combo " + std::to_string(combo));
        log.clear();
        g.my.combo = combo;
        roll({0, 3});
        EXPECT_EQ(log[1], "sound enemy.wav");
        EXPECT_EQ(g.t.enemy_kind, 3);
    }
}

// The calm draw of owned land comes before the choice of an apostle. A 0 keeps him away even
// though the combo is 9; the count is still 9 at the second roll, where a 1 lets kind 90 appear.
TEST_F(Events, AnApostleOnOwnedLandMayStillKeepAway) {
    g.my.combo = 9;
    g.my.land[40] = 30;
    roll({5, 0});
    EXPECT_FALSE(g.t.in_battle);
    roll({5, 1});
    EXPECT_EQ(g.t.enemy_kind, 90);
}

// ---- the UFOs ---------------------------------------------------------------------------

TEST_F(Events, UfosComeWithoutTheItemButton) {
    struct Row {
        i32 variant;
        Lines after;
        i32 kind;
        const char* name;
        i32 lv, hp;
    } rows[] = {
        {0, {"type Mr.ULTIMATEがアラワレタ!!", "show ufo2.bmp"}, 100, "Mr.ULTIMATE", 12, 51},
        {1, {"type Ｍｒ．ｕｆｏがアラワレタ!!", "show ufo.bmp"}, 99, "Ｍｒ．ｕｆｏ", 10, 43},
        {9, {"type Ｍｒ．ｕｆｏがアラワレタ!!", "show ufo.bmp"}, 99, "Ｍｒ．ｕｆｏ", 10, 43},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("variant " + std::to_string(r.variant));
        log.clear();
        // The battle flag and the forward button are put back before each row; otherwise the state
        // left by the UFO before would satisfy the checks below.
        g.t.in_battle = false;
        g.w.go_b.visible = true;
        roll({19, r.variant});
        Lines want = {d(58, 19), "sound boss.wav", d(10, r.variant)};
        want.insert(want.end(), r.after.begin(), r.after.end());
        EXPECT_EQ(log, want);
        EXPECT_TRUE(g.t.in_battle);
        EXPECT_EQ(g.t.enemy_kind, r.kind);
        EXPECT_EQ(g.t.enemy_name, r.name);
        EXPECT_EQ(g.t.enemy_lv, r.lv);
        EXPECT_EQ(g.t.enemy_hp, r.hp);
        EXPECT_FALSE(g.w.go_b.visible);
        EXPECT_FALSE(g.w.item_b.visible);
    }
}

// ---- pits -------------------------------------------------------------------------------

struct PitRow {
    // The draws after r are the pit size, the depth and the dodge, in that order. The name is only
    // used for the test's own title.
    const char* name;
    i32 distance, job;
    std::vector<i32> draws;  // after r = 9
    Lines seen;              // the lines without draws or pauses
    i32 distance_after;
};

struct Pits : Events, ::testing::WithParamInterface<PitRow> {};

// The number is the announced depth, not the metres lost. A hero at 5 m who falls 12 still reads
// 12, although he moves only to metre 1.
Lines fall_lines(const char* pit, const char* what, int fall) {
    return {std::string("show ") + pit, std::string("type ") + what, "sound 1.wav",
            "caption moji_l ヒューン！！", "type " + std::to_string(fall) + "m 戻されてしまった!"};
}

// Draws and pauses are filtered out because the slide is full of pauses. The leftover count still
// proves that the three draws were made, even for a dodge.
TEST_P(Pits, FallOrDodge) {
    const PitRow& r = GetParam();
    g.my.distance = r.distance;
    g.my.job = r.job;
    draws({9});
    for (i32 v : r.draws) rng.script(v);
    roll_event(g);
    EXPECT_EQ(rng.scripted_left(), 0u);
    Lines seen;
    for (const auto& l : log)
        if (l.rfind("draw ", 0) != 0 && l.rfind("pause ", 0) != 0) seen.push_back(l);
    EXPECT_EQ(seen, r.seen);
    EXPECT_EQ(g.my.distance, r.distance_after);
    EXPECT_FALSE(g.t.in_battle);
}

// A size of 0 is the big pit, which adds 20 to the depth draw: 19 becomes 39. From 40 m that lands
// exactly on metre 1, while from 30 m it would be -9 and is held at 1. A dodge draw of 0 avoids
// the fall; job 6 avoids it even with a 4.
INSTANTIATE_TEST_SUITE_P(
    Events, Pits,
    ::testing::Values(
        PitRow{"FallOfTwelve", 40, 0, {1, 12, 1}, fall_lines("otosi.bmp", "落とし穴だ!!", 12), 28},
        PitRow{"FallOfNothing", 40, 0, {5, 0, 4}, fall_lines("otosi.bmp", "落とし穴だ!!", 0), 40},
        PitRow{"StopsAtTheStart", 5, 0, {9, 12, 2}, fall_lines("otosi.bmp", "落とし穴だ!!", 12), 1},
        PitRow{"BigPitPastTheStart",
               30,
               0,
               {0, 19, 3},
               fall_lines("otosi2.bmp", "特大落とし穴だ!!", 39),
               1},
        PitRow{"BigPitLandsOnTheLastMetre",
               40,
               0,
               {0, 19, 1},
               fall_lines("otosi2.bmp", "特大落とし穴だ!!", 39),
               1},
        PitRow{"Dodged",
               40,
               0,
               {1, 7, 0},
               {"show otosi.bmp", "type 落とし穴だ!!", "type ・・・すぐに避けたので落ちなかった。"},
               40},
        PitRow{"TheWildChildNeverFalls",
               40,
               6,
               {0, 19, 4},
               {"show otosi2.bmp", "type 特大落とし穴だ!!",
                "type ・・・すぐに避けたので落ちなかった。"},
               40}),
    [](const auto& info) { return std::string(info.param.name); });

// The fall takes the hero from 40 to 28, and the button must follow the plot he lands on. It
// starts hidden, so the fall itself has to show it. The roll of 10 is a pit just as 9 is.
TEST_F(Events, AFallOntoAnInnOffersTheUpgrade) {
    g.my.land[28] = 3;
    g.w.tochi_b2.visible = false;
    roll({10, 1, 12, 1});
    EXPECT_EQ(g.my.distance, 28);
    EXPECT_TRUE(g.w.tochi_b2.visible);
}

// ---- what waits for the sword -----------------------------------------------------------

struct WaitRow {
    // The two last fields are separate states: pending is the event that waits on the metre, and
    // brain is the boost kept for the next battle. In these rows at most one of them is set.
    const char* name;
    std::vector<i32> draws;
    Lines transcript;
    i32 pending, brain;
};

struct Waits : Events, ::testing::WithParamInterface<WaitRow> {};

// Unlike an enemy or an offer, these events leave the forward button visible and do not open the
// yes box. The player may still walk on.
TEST_P(Waits, SetTheirEvent) {
    const WaitRow& r = GetParam();
    for (i32 v : r.draws) rng.script(v);
    roll_event(g);
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(log, r.transcript);
    EXPECT_EQ(g.t.pending_event, r.pending);
    EXPECT_EQ(g.t.brain, r.brain);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_TRUE(g.w.go_b.visible);
    EXPECT_FALSE(g.w.yes_box.visible);
}

// In group 20 the R(6) draw decides between a brain on 0 and a trap otherwise, and R(10) then
// gives the rarer variant on 0. Hence 20, 0, 0 sets brain to 2 with no pending event, while 20, 1,
// 0 sets event 2 and leaves brain at 0. Group 21 needs no second draw, and 22 picks mine or thorns
// with R(2).
INSTANTIATE_TEST_SUITE_P(
    Events, Waits,
    ::testing::Values(
        WaitRow{"ScorchingBrain",
                {20, 0, 0},
                {d(58, 20), d(6, 0), d(10, 0), "show nou2.bmp", "type 焼きつく脳だ!!",
                 "push 次回戦闘中のみ攻撃力2倍になる!!", "sound nou.wav"},
                0,
                2},
        WaitRow{"BurningBrain",
                {20, 0, 9},
                {d(58, 20), d(6, 0), d(10, 9), "show nou.bmp", "type 燃える脳だ!!",
                 "push 次回戦闘中のみ攻撃力1.5倍になる!!", "sound nou.wav"},
                0,
                1},
        WaitRow{"StrangeTrap",
                {20, 1, 0},
                {d(58, 20), d(6, 1), d(10, 0), "show trap2.bmp",
                 "caption moji_l 変なトラップだ!?\\r剣で打ち払え!!", "sound trap.wav"},
                2,
                0},
        WaitRow{"Trap",
                {20, 5, 9},
                {d(58, 20), d(6, 5), d(10, 9), "show trap.bmp",
                 "caption moji_l トラップだ!?\\r剣で打ち払え!!", "sound trap.wav"},
                1,
                0},
        WaitRow{"Box", {21}, {d(58, 21), "show box.bmp", "caption moji_l 不思議な箱だ"}, 3, 0},
        WaitRow{"Mine",
                {22, 0},
                {d(58, 22), d(2, 0), "show jirai.bmp", "caption moji_l 地雷だ!?\\r動くと死ぬぞ!!",
                 "sound trap.wav"},
                4,
                0},
        WaitRow{"Thorns",
                {22, 1},
                {d(58, 22), d(2, 1), "show trap5.bmp",
                 "caption moji_l いばらに囲まれた!?\\r気をつけろ!!", "sound trap.wav"},
                5,
                0},
        WaitRow{"Nothing", {57}, {d(58, 57)}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The draw of 5 gives the weaker boost, yet it replaces the stronger 2. The boosts neither add up
// nor keep the higher value.
TEST_F(Events, ANewBrainOverwritesTheOld) {
    g.t.brain = 2;
    roll({20, 0, 5});
    EXPECT_EQ(g.t.brain, 1);
}

// ---- the traveller and the warrior ------------------------------------------------------

// The small tables hold items 0..15; item 6 is of kind 15 and item 100 has no name.
TEST_F(Events, TheTravellerSellsANamedLowerItem) {
    // Item 100 is refused for its missing name and item 6 for its kind, so the draw repeats until
    // item 3 passes. The three R(512) lines show that the refused draws are really made and that
    // nothing else is logged between them.
    roll({23, 2, 100, 6, 3});
    EXPECT_EQ(log,
              (Lines{d(58, 23), d(3, 2), "sound ex.wav", "show shop.bmp", d(512, 100), d(512, 6),
                     d(512, 3), "caption moji_l 旅人「品10、1000円で買わないかい？」"}));
    EXPECT_EQ(g.t.offer_item, 3);
    EXPECT_EQ(g.t.pending_event, 7);
    EXPECT_TRUE(g.w.yes_box.visible);
    EXPECT_EQ(g.w.yes_box.caption, "SELECT");
    // the box lies over the road buttons until the offer is answered
    EXPECT_EQ(g.w.blocked(g.w.go_b), "covered");
    EXPECT_EQ(g.w.blocked(g.w.back_b), "covered");
    // The sword button lies outside the box and must stay usable while the offer is open.
    EXPECT_EQ(g.w.blocked(g.w.ken_b), "");
}

TEST_F(Events, TheWarriorsGradeWords) {
    // The index is the R(10) draw: 0 to 2 read C, 3 to 5 B, 6 and 7 A, 8 and 9 S. The words group
    // the grades, but offer_grade keeps the exact number.
    const char* words[] = {"C級", "C級", "C級", "B級", "B級", "B級", "A級", "A級", "S級", "S級"};
    for (i32 grade = 0; grade < 10; ++grade) {
        SCOPED_TRACE("grade " + std::to_string(grade));
        log.clear();
        roll({23, 0, 5, grade});
        EXPECT_EQ(log, (Lines{d(58, 23), d(3, 0), "sound hakken.wav", "show sensi.bmp", d(512, 5),
                              d(10, grade),
                              std::string("caption moji_l ") + words[grade] +
                                  "戦士「オレと勝負しねえか？勝てば品13をくれてやる。」"}));
        EXPECT_EQ(g.t.offer_grade, grade);
        EXPECT_EQ(g.t.offer_item, 5);
        EXPECT_EQ(g.t.pending_event, 8);
        EXPECT_TRUE(g.w.yes_box.visible);
        EXPECT_EQ(g.w.yes_box.caption, "BATTLE");
    }
}

// ---- the after-step ---------------------------------------------------------------------

struct AfterRow {
    // The message is what the label shows at the end, which can differ from the last line in seen
    // when a step changes nothing. It holds a real carriage return, while the transcript writes it
    // as a backslash and an r.
    const char* name;
    i32 job, food;
    std::vector<i32> draws;
    Lines seen;  // without draws
    i32 hp, mp, pending;
    const char* message;
};

struct AfterStep : Events, ::testing::WithParamInterface<AfterRow> {};

// The hero walks no metre here; roll_event runs the after-step itself at its end. Since seen()
// leaves the draws out, the leftover count is what proves that they were made.
TEST_P(AfterStep, GivesTheJobsTheirWalk) {
    const AfterRow& r = GetParam();
    g.my.job = r.job;
    g.my.food = r.food;
    for (i32 v : r.draws) rng.script(v);
    roll_event(g);
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(seen(), r.seen);
    EXPECT_EQ(g.my.hp, r.hp);
    EXPECT_EQ(g.my.mp, r.mp);
    EXPECT_EQ(g.t.pending_event, r.pending);
    EXPECT_EQ(g.w.moji_l.caption, r.message);
}

// The lines of the common trap, shared by the rows that script 20, 1, 1. A trap lets the
// after-step run, so these lines may be followed by a find or by hunger.
const Lines kTrap = {"show trap.bmp", "caption moji_l トラップだ!?\\r剣で打ち払え!!",
                     "sound trap.wav"};
const Lines kBlueFind = {"show drug2.bmp", "type ブルードラッグ発見",
                         "type ブルードラッグ発見\\rHPが10回復", "sound drug.wav"};
const Lines kRedFind = {"show drug.bmp", "type レッドドラッグ発見",
                        "type レッドドラッグ発見\\rMPが5回復", "sound drug.wav"};

// The first list is taken by value, so the shared constants are not changed by the appending.
Lines plus(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// After a calm metre or a trap the thief draws once: 0 is blue, 1 is red, 2 is nothing. A find
// ends the step, so ThiefFindsBlue with 5 food makes no hunger draw, while a 2 leads on to it. The
// angel gains 1 HP without a draw. Hunger needs food below 10 and a draw of 0. Enemies, finds and
// curses skip the after-step: the angel halved to 10 HP stays at 10.
INSTANTIATE_TEST_SUITE_P(
    Events, AfterStep,
    ::testing::Values(
        AfterRow{
            "ThiefFindsBlue", 3, 5, {30, 0}, kBlueFind, 30, 7, 0, "ブルードラッグ発見\rHPが10回復"},
        AfterRow{
            "ThiefFindsRed", 3, 50, {40, 1}, kRedFind, 20, 12, 0, "レッドドラッグ発見\rMPが5回復"},
        AfterRow{"ThiefFindsNothingThenHungers",
                 3,
                 5,
                 {30, 2, 0},
                 {"caption moji_l 「お腹が減った・・・」"},
                 20,
                 7,
                 0,
                 "「お腹が減った・・・」"},
        AfterRow{"ThiefFindsOnATrap",
                 3,
                 50,
                 {20, 1, 1, 0},
                 plus(kTrap, kBlueFind),
                 30,
                 7,
                 1,
                 "ブルードラッグ発見\rHPが10回復"},
        AfterRow{"ThiefAfterAnEnemyFindsNothing",
                 3,
                 5,
                 {0, 0},
                 {"sound enemy.wav", "type 敵があらわれた!!", "show e0.bmp"},
                 20,
                 7,
                 0,
                 "敵があらわれた!!"},
        AfterRow{"ThiefAfterAFindFindsNothing",
                 3,
                 5,
                 {13, 1},
                 kBlueFind,
                 30,
                 7,
                 0,
                 "ブルードラッグ発見\rHPが10回復"},
        AfterRow{"AngelBreathes", 8, 50, {24}, {}, 21, 7, 0, "どうする？"},
        AfterRow{"AngelBreathesOnATrap",
                 8,
                 50,
                 {20, 1, 1},
                 kTrap,
                 21,
                 7,
                 1,
                 "トラップだ!?\r剣で打ち払え!!"},
        AfterRow{
            "AngelAfterACurse",
            8,
            50,
            {16, 5},
            {"show noroi.bmp", "type ムンドゥグルの呪いだ!!",
             "type ムンドゥグルの呪いだ!!\\rHPとMPが半分になってしまった!!", "sound noroi.wav"},
            10,
            4,
            0,
            "ムンドゥグルの呪いだ!!\rHPとMPが半分になってしまった!!"},
        AfterRow{"HungerDrownsTheTrap",
                 0,
                 9,
                 {20, 1, 1, 0},
                 plus(kTrap, {"caption moji_l 「お腹が減った・・・」"}),
                 20,
                 7,
                 1,
                 "「お腹が減った・・・」"},
        AfterRow{"HungerKeptQuiet",
                 0,
                 9,
                 {20, 1, 1, 1},
                 kTrap,
                 20,
                 7,
                 1,
                 "トラップだ!?\r剣で打ち払え!!"},
        AfterRow{"TenFoodIsNotHungry",
                 0,
                 10,
                 {20, 1, 1},
                 kTrap,
                 20,
                 7,
                 1,
                 "トラップだ!?\r剣で打ち払え!!"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a battle and the road buttons always go together -----------------------------------

TEST_F(Events, NoGroupLeavesABattleWithTheRoadOpen) {
    // The fill value answers all draws after r, so each group is tried down two paths: one of
    // zeros, one of ones.
    for (i32 fill : {0, 1}) {
        for (i32 r = 0; r < 58; ++r) {
            SCOPED_TRACE("r " + std::to_string(r) + ", then " + std::to_string(fill) + "s");
            // Battle, pending event and brain are cleared along with the buttons and the distance,
            // because an earlier roll may have begun a fight or dropped the hero into a pit.
            g.t = Transient{};
            g.w.go_b.visible = g.w.back_b.visible = true;
            g.w.yes_box.visible = false;
            g.my.distance = 300;
            // Zeros meet owned land, where R(3) = 0 keeps the enemy away; ones meet a plot of 0,
            // where the enemy comes. Both sides of the rule are thus reached.
            g.my.land[300] = fill ? 0 : 4;
            rng.script(r);
            // More values are queued than a roll is expected to need. The loop after the roll uses
            // up the rest, so they cannot answer the next round's R(58).
            for (int i = 0; i < 12; ++i) rng.script(fill);
            roll_event(g);
            while (rng.scripted_left()) rng.draw(2);
            // Comparing for equality checks both directions: a battle hides the buttons, and
            // without one they remain visible.
            EXPECT_EQ(g.t.in_battle, !g.w.go_b.visible);
            EXPECT_EQ(g.t.in_battle, !g.w.back_b.visible);
            // An open box must belong to the traveller's offer, 7, or the warrior's challenge, 8,
            // so that its answer has an event to act on.
            if (g.w.yes_box.visible) {
                EXPECT_TRUE(g.t.pending_event == 7 || g.t.pending_event == 8);
            }
        }
    }
}

// ---- tables that hold nothing to draw ---------------------------------------------------

TEST_F(Events, AnEmptyNameTableEndsTheRedraws) {
    // With no name anywhere, redrawing until a named kind turns up would not finish. The first
    // draw, 4 from R(5) at 55 m, is kept instead, and the battle starts with an empty name.
    for (auto& n : g.tables.enemy_names) n.clear();
    g.my.distance = 55;
    roll({3, 4});
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_kind, 4);
    EXPECT_EQ(g.t.enemy_name, "");
}

TEST_F(Events, NoItemToOfferEndsTheRedraws) {
    // No entry can pass the item check now, so the first draw of 42 stands and the offer is still
    // made. A redraw would have replaced it with a value that was not scripted.
    for (auto& it : g.tables.item_table) it = TItem{};
    roll({23, 1, 42});
    EXPECT_EQ(g.t.offer_item, 42);
    EXPECT_EQ(g.t.pending_event, 7);
}

}  // namespace
}  // namespace sol::test
