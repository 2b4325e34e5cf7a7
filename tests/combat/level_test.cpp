// Level-up: one level at a time, the two skills' announcements, and the devil's price.
#include "battle_fixture.h"

namespace sol::test {
namespace {

// Calls level_up directly, without a battle, and checks the hero's numbers and the messages. R(3)
// plus one is the gain in HP and R(2) the gain in MP, and both are rolled only from 100 experience
// on. The skill announcements depend on the maximum MP instead and can come without a new level;
// the learned marks keep them from repeating.
TEST_F(BattleFixture, LevelUpLosesTheExperienceBeyond) {
    g.my.exp = 140;
    script({{3, 2}, {2, 0}});
    level_up(g);
    EXPECT_EQ(g.my.lv, 2);
    EXPECT_EQ(g.my.exp, 0);
    EXPECT_EQ(g.my.max_hp, 13);
    EXPECT_EQ(g.my.max_mp, 2);
    EXPECT_EQ(g.my.point, 2);
    const std::vector<std::string> want = {"sound lvup.wav",
                                           "type LVup!!\\rHPが3増えた\\rMPが0増えた"};
    EXPECT_EQ(seen(), want);
}

TEST_F(BattleFixture, NoLevelBelowAHundred) {
    g.my.exp = 99;
    level_up(g);
    EXPECT_EQ(g.my.lv, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(BattleFixture, MagicComesWithTheThirdPointOfMp) {
    g.my.exp = 100;
    script({{3, 0}, {2, 1}});
    level_up(g);
    const std::vector<std::string> want = {"sound lvup.wav",
                                           "type LVup!!\\rHPが1増えた\\rMPが1増えた",
                                           "sound lvup.wav", "type なんと魔法を覚えた!!"};
    EXPECT_EQ(seen(), want);
    EXPECT_EQ(g.my.magic_learned, 1);
    EXPECT_EQ(g.my.extra_learned, 0);
    // 2 points for the level, as in the first test, and 20 for learning magic.
    EXPECT_EQ(g.my.point, 22);

    // announced once only
    log.clear();
    g.my.exp = 100;
    script({{3, 0}, {2, 0}});
    level_up(g);
    EXPECT_FALSE(logged("type なんと魔法を覚えた!!"));
}

TEST_F(BattleFixture, BothSkillsAtOnceWhenMpJumped) {
    g.my.max_mp = 5;  // a prize or an item raised it
    level_up(g);
    const std::vector<std::string> want = {"sound lvup.wav", "type なんと魔法を覚えた!!",
                                           "sound lvup.wav", "type なんとエクストラを覚えた!!"};
    EXPECT_EQ(seen(), want);
    // Without a level there are no 2 points: 20 come from magic and the other 50 from the extra.
    EXPECT_EQ(g.my.point, 70);
    EXPECT_EQ(g.my.lv, 1);
}

TEST_F(BattleFixture, DevilPaysWithFoodEveryWin) {
    g.my.job = 23;
    g.my.food_max = 1;
    // The experience stays below 100, so the price is taken on each call and not per level: 1, 0,
    // -1, with 10 points each time.
    for (int k = 0; k < 2; ++k) level_up(g);
    EXPECT_EQ(g.my.food_max, -1);  // nothing holds it above zero
    EXPECT_EQ(g.my.point, 20);
    EXPECT_EQ(messages(), std::vector<std::string>(2, "type 食料最大値が1減った。\\rPoint +10"));
}

}  // namespace
}  // namespace sol::test
