// The hero's death and its penalties, and the necromancer's revival.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "canvas_fixture.h"
#include "session/save.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

// A game folder of its own, so the save at death can be read back.
struct DeathFixture : BattleFixture {
    fs::path dir;
    DeathFixture() {
        // The running test's name keeps the folders of different tests apart; the seed alone would
        // not, since the tests of one iteration share it.
        dir = fs::temp_directory_path() /
              ("solberion-death-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "dat");
        // Points the game at this folder, under which saved() looks for dat/my.dat.
        g.root = dir;
    }
    ~DeathFixture() override {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string saved() const {
        // Read as binary so that the bytes compare unchanged with save_text. If no file was
        // written the result is an empty string, and the comparison in the test fails.
        std::ifstream in(dir / "dat" / "my.dat", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DeathFixture, DeathInBattleWithEveryPenalty) {
    Tmy& m = g.my;
    m.gold = 5;
    m.combo = 12;
    m.distance = 5;
    m.land[5] = 20;
    m.food = 50;
    m.point = 100;
    m.seal = 2;
    m.max_mp = 5;
    g.t.brain = 1;
    g.w.list_box.visible = true;
    g.w.width = 373;
    fight(3, 4, 9);
    m.hp = 0;
    refresh_status(g);
    // Taken after HP has dropped to 0 and the status is refreshed, but before the death is
    // handled, so it still holds the 5 gold, the combo and the plot.
    const std::string at_death = save_text(m);
    log.clear();

    check_battle_end(g);

    EXPECT_EQ(saved(), at_death);  // stored before the penalties
    const std::vector<std::string> want = {"sound die.wav",
                                           "show die.bmp",
                                           "type 死んでしまったぞ・・・!",
                                           "clear",
                                           "music not",
                                           "type お金を半分うしなった...",
                                           "push ここの土地が無法地帯へと戻ってしまった。",
                                           "push 10m戻されてしまった。"};
    EXPECT_EQ(seen(), want);
    EXPECT_TRUE(drawn().empty());
    // Half is rounded down before it is taken: 5 div 2 = 2 is lost and 3 stays.
    EXPECT_EQ(m.gold, 3);
    EXPECT_EQ(m.combo, 0);
    EXPECT_EQ(m.land[5], 0);
    // 5 - 10 would be -5; the way back stops at metre 1.
    EXPECT_EQ(m.distance, 1);
    // This death takes 25 of 100 points, where the starving hero of the next test loses 5 of the
    // same 100.
    EXPECT_EQ(m.point, 75);
    EXPECT_EQ(m.hp, 1);
    EXPECT_EQ(m.seal, 0);
    EXPECT_EQ(g.t.brain, 0);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 263);
    EXPECT_TRUE(g.w.go_b.visible && g.w.back_b.visible && g.w.tochi_b.visible);
    EXPECT_TRUE(g.w.tochi_b2.visible);  // the inn at 1 m
    EXPECT_FALSE(g.w.item_b.visible);
    EXPECT_TRUE(g.w.magic_b.enabled && g.w.hatena_b.enabled);
}

TEST_F(DeathFixture, StarvingHeroKeepsHisPlot) {
    Tmy& m = g.my;
    m.distance = 30;
    m.land[30] = 1;
    // Food at 0 and no fight are what set this death apart from the one above: the plot stays and
    // the food is filled to 100.
    m.food = 0;
    m.point = 100;
    // HP below zero counts as death just as exactly 0 does.
    m.hp = -4;
    check_battle_end(g);  // out of battle: hunger, a mine or a curse
    EXPECT_EQ(m.land[30], 1);
    EXPECT_EQ(m.point, 95);
    EXPECT_EQ(m.food, 100);
    EXPECT_EQ(m.distance, 20);
    EXPECT_FALSE(logged("push ここの土地が無法地帯へと戻ってしまった。"));
    EXPECT_TRUE(logged("push 10m戻されてしまった。"));
}

TEST_F(CanvasFixture, DeathPictureGrowsOutOfTheMiddle) {
    g.my.hp = 0;
    check_battle_end(g);
    std::vector<std::string> copies;
    for (const auto& o : canvas.ops)
        if (o.rfind("copy", 0) == 0) copies.push_back(o);
    // The left edge goes from 60 to 0 and the right one from 60 to 120, so 61 copies fit one pixel
    // a side per copy, counting the empty first rectangle.
    ASSERT_EQ(copies.size(), 61u);
    EXPECT_EQ(copies[0], "copy cg (60,60)-(60,60) <- bak (0,0)-(10,10)");
    EXPECT_EQ(copies[60], "copy cg (0,0)-(120,120) <- bak (0,0)-(10,10)");
    EXPECT_EQ(g.bak_file, "die.bmp");
    // two typed lines of 23 bytes (13 steps of 15 ms, then 500) and two pushed lines: the
    // growing picture itself takes no time
    EXPECT_EQ(canvas.clock_ms, 2 * (13 * 15 + 500) + 2 * 500);
}

TEST_F(BattleFixture, NecromancerRisesAgainAndTheFightGoesOn) {
    g.my.job = 11;
    g.my.gold = 40;
    fight(3, 4, 9);
    g.my.hp = 0;
    // A draw is the range and then its result: R(2) = 0 brings the hero back, while R(2) = 1
    // further down lets him die.
    script({{2, 0}});
    check_battle_end(g);
    const std::vector<std::string> want = {
        "sound die.wav", "type 死んでしまったぞ・・・!", "flash dark",
        "type 死んでしまったぞ・・・!\\r・・・・ネクロマンスの力で復活した！！"};
    EXPECT_EQ(seen(), want);
    EXPECT_EQ(g.my.hp, 2);
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_hp, 9);
    // Revival comes before the penalties, so the 40 gold are whole; the second death below halves
    // them to 20.
    EXPECT_EQ(g.my.gold, 40);

    // the enemy strikes again: the necromancer may fall for good
    log.clear();
    g.my.hp = -1;
    script({{2, 1}});
    check_battle_end(g);
    EXPECT_TRUE(logged("type お金を半分うしなった..."));
    EXPECT_EQ(g.my.gold, 20);
    EXPECT_FALSE(g.t.in_battle);
}

TEST_F(BattleFixture, OnlyTheNecromancerDrawsForRevival) {
    g.my.job = 10;
    g.my.hp = 0;
    check_battle_end(g);
    // No roll is scripted, and the empty list shows that job 10 asked for none before dying.
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(g.my.hp, 1);
}

TEST_F(BattleFixture, DeathAtFiveMetresLeavesTheHeroAtOne) {
    g.my.distance = 5;
    g.my.gold = 5;
    g.my.hp = 0;
    check_battle_end(g);
    EXPECT_EQ(g.my.distance, 1);
    EXPECT_EQ(g.my.gold, 3);
}

}  // namespace
}  // namespace sol::test
