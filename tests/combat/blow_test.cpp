// The hero's blow: hit, miss and critical, the brain, and every job's term and follow-up.
#include "battle_fixture.h"

namespace sol::test {
namespace {

struct BlowCase {
    const char* name;
    friend void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.name; }
    i32 job, job_lv, brain, food;
    std::vector<Draw> draws;            // from the roll R(16) to the last job draw
    std::vector<std::string> messages;  // what the blow and the job say
    i32 damage;                         // taken off the enemy's 1000 HP
    i32 hp = 10, exp = 0;               // the hero's afterwards
};

// Hero: level 5, ex attack 2, sword skill 35 (rank 3). A plain hit with R(3) = 2 is
// 2 + 5 + 2 + 3 = 12; a critical with R(3) = 1 is 1 + 15 + 1 + 2 + 3 = 22.
const BlowCase kBlows[] = {
    {"Hit", 0, 1, 0, 100, {{16, 0}, {3, 2}}, {"type 12ダメージHit!"}, 12},
    {"HitAtTwelve", 0, 1, 0, 100, {{16, 12}, {3, 2}}, {"type 12ダメージHit!"}, 12},
    {"Miss", 0, 1, 0, 100, {{16, 13}}, {"type Miss!"}, 0},
    {"Critical",
     0,
     1,
     0,
     100,
     {{16, 14}, {3, 1}},
     {"type クリティカル!!", "type 22ダメージHit!"},
     22},
    {"CriticalAtFifteen",
     0,
     1,
     0,
     100,
     {{16, 15}, {3, 1}},
     {"type クリティカル!!", "type 22ダメージHit!"},
     22},
    {"BurningBrain", 0, 1, 1, 100, {{16, 0}, {3, 2}}, {"type 18ダメージHit!"}, 18},
    {"ScorchedBrain", 0, 1, 2, 100, {{16, 0}, {3, 2}}, {"type 24ダメージHit!"}, 24},
    {"BrainOnCritical",
     0,
     1,
     1,
     100,
     {{16, 14}, {3, 1}},
     {"type クリティカル!!", "type 33ダメージHit!"},
     33},
    // 12 + 3 + 1 + 3
    {"Knight", 1, 3, 0, 100, {{16, 0}, {3, 2}}, {"type 19ダメージHit!"}, 19},
    // (18 after the brain) + 4 + 1 + 3: the term follows the brain
    {"KnightAfterBrain", 1, 3, 1, 100, {{16, 0}, {3, 2}}, {"type 26ダメージHit!"}, 26},
    {"KnightCriticalHasNoTerm",
     1,
     3,
     0,
     100,
     {{16, 14}, {3, 1}},
     {"type クリティカル!!", "type 22ダメージHit!"},
     22},
    // 12 + 4 + 2 + 2
    {"Arthur", 7, 2, 0, 100, {{16, 0}, {3, 2}}, {"type 20ダメージHit!"}, 20},
    // 12 + 6 + 3 + 1, then the curse of a tenth of 10 HP
    {"DarkKnight",
     15,
     1,
     0,
     100,
     {{16, 0}, {3, 2}},
     {"type 22ダメージHit!", "push 呪い＞1ダメージ受けた"},
     22,
     9},
    {"DarkKnightCursedOnMiss",
     15,
     1,
     0,
     100,
     {{16, 13}},
     {"type Miss!", "push 呪い＞1ダメージ受けた"},
     0,
     9},
    // the kenpo critical: 0 + 15 + 1 + 2, no sword rank
    {"KenpoCritical",
     4,
     1,
     0,
     100,
     {{16, 0}, {3, 2}, {5, 0}, {3, 0}},
     {"type クリティカル!!", "type 18ダメージHit!"},
     18},
    {"KenpoCriticalWithBrain",
     4,
     1,
     1,
     100,
     {{16, 0}, {3, 2}, {5, 0}, {3, 0}},
     {"type クリティカル!!", "type 27ダメージHit!"},
     27},
    {"KenpoNoCritical", 4, 1, 0, 100, {{16, 0}, {3, 2}, {5, 4}}, {"type 12ダメージHit!"}, 12},
    {"KenpoRollsNotOnMiss", 4, 1, 0, 100, {{16, 13}}, {"type Miss!"}, 0},
    // 12 -> 15 -> 18 -> 22 -> 27 -> 33 -> 41 -> 51
    {"YamanbaStarving", 22, 1, 0, 10, {{16, 0}, {3, 2}}, {"type 51ダメージHit!"}, 51},
    {"YamanbaAtSeventy", 22, 1, 0, 70, {{16, 0}, {3, 2}}, {"type 15ダメージHit!"}, 15},
    {"YamanbaFed", 22, 1, 0, 71, {{16, 0}, {3, 2}}, {"type 12ダメージHit!"}, 12},
    // three times, and a third of 10 HP gone
    {"Oni", 25, 1, 0, 100, {{16, 0}, {3, 2}}, {"type 36ダメージHit!", "push 鬼呪＞HP-33%"}, 36, 7},
    // the second blow: (1 + 5 + 2 + 3) div 2 + 2
    {"FistMaster",
     10,
     2,
     0,
     100,
     {{16, 0}, {3, 2}, {3, 1}},
     {"type 12ダメージHit!", "type 7ダメージHit!"},
     19},
    {"FistMasterAfterMiss",
     10,
     2,
     0,
     100,
     {{16, 13}, {3, 1}},
     {"type Miss!", "type 7ダメージHit!"},
     7},
    // the brain comes after the job level: (5 + 2) x 2
    {"FistMasterBrain",
     10,
     2,
     2,
     100,
     {{16, 13}, {3, 1}},
     {"type Miss!", "type 14ダメージHit!"},
     14},
    {"DeathGodMisses", 16, 1, 0, 100, {{16, 0}, {3, 2}, {6, 3}}, {"type 12ダメージHit!"}, 12},
    {"SquireDrinks",
     20,
     1,
     0,
     100,
     {{16, 0}, {3, 2}, {3, 0}, {10, 7}},
     {"type 12ダメージHit!", "push 経験地吸収＞7exp."},
     12,
     10,
     7},
    {"SquireDrinksNothing", 20, 1, 0, 100, {{16, 13}, {3, 2}}, {"type Miss!"}, 0},
};

class Blow : public BattleFixture, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Blow, DamageAndMessages) {
    const BlowCase& c = GetParam();
    g.my.lv = 5;
    g.my.str = 2;
    g.my.sword_skill = 35;
    g.my.job = c.job;
    g.my.job_lv[c.job] = c.job_lv;
    g.my.food = c.food;
    g.t.brain = c.brain;
    fight(50, 1, 1000);
    // the sword does not grow; the enemy's blow misses
    const std::vector<Draw> after = {{8, 1}, {5, 1}, {2, 0}, {31, 1}};
    const std::vector<Draw> strokes(8, Draw{20, 0});
    script(strokes);
    script(c.draws);
    script(after);

    ken_bClick(g);

    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(drawn(), draw_lines(strokes) + draw_lines(c.draws) + draw_lines(after));
    const std::vector<std::string> answer = {"type 敵50の攻撃", "type Miss!"};
    EXPECT_EQ(messages(), c.messages + answer);
    EXPECT_EQ(g.t.enemy_hp, 1000 - c.damage);
    EXPECT_EQ(g.my.hp, c.hp);
    EXPECT_EQ(g.my.exp, c.exp);
    EXPECT_TRUE(g.t.in_battle);
}

INSTANTIATE_TEST_SUITE_P(Jobs, Blow, ::testing::ValuesIn(kBlows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test

namespace sol::test {
namespace {

TEST_F(BattleFixture, DeathGodsScytheCanFollowAMissAndWins) {
    g.my.job = 16;
    fight(3, 0, 500);
    script(std::vector<Draw>(8, Draw{20, 0}));
    script({{16, 13}, {6, 0}});
    script({{20, 1}, {6, 1}, {17, 1}, {7, 1}, {8, 1}});  // the win's rolls, then the growth
    ken_bClick(g);
    EXPECT_EQ(rng.scripted_left(), 0u);
    const int miss = at("type Miss!"), scythe = at("push 死神の鎌＞敵の心臓を停止させた。"),
              won = at("type 敵をたおした!");
    ASSERT_GE(miss, 0);
    EXPECT_LT(miss, scythe);
    EXPECT_LT(scythe, won);
    EXPECT_EQ(g.t.enemy_hp, 0);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_FALSE(logged("type 敵3の攻撃"));
}

TEST_F(BattleFixture, SwordGrowsAlsoWithTheWinningBlow) {
    g.my.sword_skill = 9;
    fight(3, 0, 1);
    script(std::vector<Draw>(8, Draw{20, 0}));
    script({{16, 0}, {3, 0}});
    script({{20, 1}, {6, 1}, {7, 1}, {8, 0}});
    ken_bClick(g);
    EXPECT_EQ(rng.scripted_left(), 0u);
    const int won = at("type 敵をたおした!"), rank = at("type 剣0がLvup!");
    ASSERT_GE(won, 0);
    EXPECT_LT(won, rank);
    EXPECT_EQ(log[rank + 1], "push 剣1に進化した!!");
    EXPECT_EQ(g.my.sword_skill, 10);
}

}  // namespace
}  // namespace sol::test
