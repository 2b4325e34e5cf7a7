// The enemy's turn: the plain attack with its critical and miss, コギャル's food, the
// reflection, and the skills of the low kinds.
#include <functional>

#include "battle_fixture.h"

namespace sol::test {
namespace {

// Plays single enemy turns with scripted random numbers and checks the messages, both sides' HP
// and the seals left behind. Each row of kTurns sets up hero and enemy, queues its draws and calls
// enemy_turn; the rolls made must equal the script, so one too many or too few fails like a wrong
// damage. Draws are used in order: R(5) for the skill, then the skill's own roll or R(2) and R(31)
// of the plain attack, and R(4) last for the reflection. The single tests after the table cover
// flashes, seals in succession and a turn that kills.
struct TurnCase {
    const char* name;
    i32 kind, enemy_lv, vit, job, food;
    std::vector<Draw> draws;            // from R(5) on
    std::vector<std::string> messages;  // after "{name}の攻撃"
    i32 hp, enemy_hp;                   // afterwards; the hero starts at 100/100, the enemy at 50
    // Extra checks for rows that change more than HP, such as the seals. It is empty for the
    // others and must be tested before the call, since calling an empty std::function throws.
    std::function<void(const Game&)> check = nullptr;
    // GoogleTest finds this function by argument lookup and prints the row's name instead of a
    // dump of its bytes.
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

// A plain attack of a level-5 enemy: R(2) + 5, so 6 with R(2) = 1.
const TurnCase kTurns[] = {
    {"PlainHit", 50, 5, 0, 0, 100, {{5, 1}, {2, 1}, {31, 5}}, {"type 6ダメージくらった"}, 94, 50},
    {"LastPlainHit",
     50,
     5,
     0,
     0,
     100,
     {{5, 1}, {2, 0}, {31, 30}},
     {"type 5ダメージくらった"},
     95,
     50},
    {"Critical",
     50,
     5,
     0,
     0,
     100,
     {{5, 1}, {2, 1}, {31, 0}},
     {"type クリティカル!!", "type 13ダメージくらった"},
     87,
     50},
    {"Miss", 50, 5, 0, 0, 100, {{5, 1}, {2, 1}, {31, 1}}, {"type Miss!"}, 100, 50},
    {"LastMiss", 50, 5, 0, 0, 100, {{5, 1}, {2, 1}, {31, 4}}, {"type Miss!"}, 100, 50},
    {"DefenceTakesAll",
     50,
     5,
     9,
     0,
     100,
     {{5, 1}, {2, 1}, {31, 9}},
     {"type 0ダメージくらった"},
     100,
     50},
    {"NeverHeals",
     50,
     5,
     20,
     0,
     100,
     {{5, 1}, {2, 0}, {31, 9}},
     {"type 0ダメージくらった"},
     100,
     50},
    {"CriticalOfNothingDealsOne",
     50,
     5,
     20,
     0,
     100,
     {{5, 1}, {2, 0}, {31, 0}},
     {"type クリティカル!!", "type 1ダメージくらった"},
     99,
     50},
    // a level-49 enemy with R(2) = 1 strikes for 50 before コギャル's food
    {"KogalGorged",
     50,
     49,
     0,
     27,
     120,
     {{5, 1}, {2, 1}, {31, 5}},
     {"type 26ダメージくらった"},
     74,
     50},
    {"KogalFull",
     50,
     49,
     0,
     27,
     100,
     {{5, 1}, {2, 1}, {31, 5}},
     {"type 28ダメージくらった"},
     72,
     50},
    {"KogalHalfFed",
     50,
     49,
     0,
     27,
     60,
     {{5, 1}, {2, 1}, {31, 5}},
     {"type 37ダメージくらった"},
     63,
     50},
    {"KogalHungry",
     50,
     49,
     0,
     27,
     19,
     {{5, 1}, {2, 1}, {31, 5}},
     {"type 50ダメージくらった"},
     50,
     50},
    {"KogalStarving",
     50,
     49,
     0,
     27,
     10,
     {{5, 1}, {2, 1}, {31, 5}},
     {"type 56ダメージくらった"},
     44,
     50},
    {"KogalStarved",
     50,
     49,
     0,
     27,
     5,
     {{5, 1}, {2, 1}, {31, 5}},
     {"type 63ダメージくらった"},
     37,
     50},
    {"OtherJobsIgnoreFood",
     50,
     49,
     0,
     26,
     120,
     {{5, 1}, {2, 1}, {31, 5}},
     {"type 50ダメージくらった"},
     50,
     50},
    {"Reflected",
     50,
     5,
     0,
     13,
     100,
     {{5, 1}, {2, 1}, {31, 5}, {4, 0}},
     {"type 6ダメージくらった", "push 攻撃を反射した!!", "push 敵に6ダメージ与えた"},
     100,
     44},
    {"NotReflected",
     50,
     5,
     0,
     13,
     100,
     {{5, 1}, {2, 1}, {31, 5}, {4, 3}},
     {"type 6ダメージくらった"},
     94,
     50},
    {"MissIsNeverReflected", 50, 5, 0, 13, 100, {{5, 1}, {2, 1}, {31, 2}}, {"type Miss!"}, 100, 50},
    // the skills of the low kinds, one roll in five
    {"SealsMagic",
     5,
     5,
     0,
     0,
     100,
     {{5, 0}},
     {"type 魔法を封印させられた!"},
     100,
     50,
     [](const Game& g) {
         // The seal is a single number, not a set of flags: 1 for magic here, 2 for the extra in
         // the row after, where the magic button stays enabled.
         EXPECT_EQ(g.my.seal, 1);
         EXPECT_FALSE(g.w.magic_b.enabled);
     }},
    {"SealsExtra",
     19,
     5,
     0,
     0,
     100,
     {{5, 0}},
     {"type エクストラを封印させられた!"},
     100,
     50,
     [](const Game& g) {
         EXPECT_EQ(g.my.seal, 2);
         EXPECT_FALSE(g.w.hatena_b.enabled);
         EXPECT_TRUE(g.w.magic_b.enabled);
     }},
    {"SkillOnlyOneInFive",
     5,
     5,
     0,
     0,
     100,
     {{5, 4}, {2, 1}, {31, 5}},
     {"type 6ダメージくらった"},
     94,
     50,
     [](const Game& g) { EXPECT_EQ(g.my.seal, 0); }},
    {"ScytheMisses",
     8,
     5,
     0,
     0,
     100,
     {{5, 0}, {2, 0}},
     {"type ＞死神の鎌", "push Miss!!"},
     100,
     50},
    {"ScytheStopsTheHeart",
     16,
     5,
     0,
     0,
     100,
     {{5, 0}, {2, 1}},
     {"type ＞死神の鎌", "push 息のねをとめられる!!"},
     1,
     50},
    {"ScytheIgnoresDefence",
     16,
     5,
     99,
     0,
     100,
     {{5, 0}, {2, 1}},
     {"type ＞死神の鎌", "push 息のねをとめられる!!"},
     1,
     50},
    {"BloodDrinking",
     11,
     5,
     0,
     0,
     100,
     {{5, 0}, {50, 29}},
     {"type ＞吸血", "push 30ダメージ吸い取られた!!", "push 敵は30回復した"},
     70,
     80},
    {"BloodAboveFullHp",
     21,
     5,
     0,
     0,
     100,
     {{5, 0}, {50, 49}},
     {"type ＞吸血", "push 50ダメージ吸い取られた!!", "push 敵は50回復した"},
     50,
     100},
    {"HighKindsOnlyAttack",
     22,
     5,
     0,
     0,
     100,
     {{5, 0}, {2, 1}, {31, 5}},
     {"type 6ダメージくらった"},
     94,
     50},
    {"BossesOnlyAttack",
     111,
     5,
     0,
     0,
     100,
     {{5, 0}, {2, 1}, {31, 5}},
     {"type 6ダメージくらった"},
     94,
     50},
};

class Turn : public BattleFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, OfTheEnemy) {
    const TurnCase& c = GetParam();
    // With 100 HP the blood drinker rolls R(50) and takes one more than the result: 29 means 30,
    // leaving the hero 70 and lifting the enemy from 50 to 80.
    g.my.max_hp = g.my.hp = 100;
    g.my.max_mp = 5;  // magic and extra are on the buttons
    g.my.vit = c.vit;
    g.my.job = c.job;
    // Leaves room for the 120 food of the gorged row.
    g.my.food_max = 200;
    // Food matters for job 27 only in these rows: a blow of 50 shrinks to 26 at 120 food and grows
    // to 63 at 5, while job 26 with 120 food takes the full 50.
    g.my.food = c.food;
    fight(c.kind, c.enemy_lv, 50);
    // Comes after max_mp is set, so that the buttons the seals act on are up to date before the
    // turn.
    refresh_status(g);
    // In the plain attacks R(31) = 0 is a critical, 1 to 4 miss, and 5 or more hit. The critical
    // rows fit twice the blow plus one: 6 becomes 13, and a blow of 0 behind strong defence still
    // deals 1.
    script(c.draws);
    enemy_turn(g);
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(drawn(), draw_lines(c.draws));
    const std::vector<std::string> head = {"type 敵" + std::to_string(c.kind) + "の攻撃"};
    EXPECT_EQ(messages(), head + c.messages);
    EXPECT_EQ(g.my.hp, c.hp);
    EXPECT_EQ(g.t.enemy_hp, c.enemy_hp);
    if (c.check) c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Turn, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFixture, HitIsFlashedRedAndReflectionOnTheEnemy) {
    g.my.job = 13;
    fight(50, 5, 50);
    // R(2) = 1 gives 1 + 5 = 6, and R(4) = 0 turns it back. The hit is flashed and announced
    // first, so the reflection follows as a second set of messages.
    script({{5, 1}, {2, 1}, {31, 5}, {4, 0}});
    enemy_turn(g);
    const std::vector<std::string> want = {
        "type 敵50の攻撃",       "flash red",   "type 6ダメージくらった",
        "push 攻撃を反射した!!", "flash enemy", "push 敵に6ダメージ与えた"};
    EXPECT_EQ(seen(), want);
}

TEST_F(BattleFixture, BeatenEnemyHasNoTurn) {
    // An enemy at 0 HP returns at once; the empty log shows neither a message nor a roll.
    fight(50, 5, 0);
    enemy_turn(g);
    EXPECT_TRUE(log.empty());
}

TEST_F(BattleFixture, SealWithoutTheButtonIsAPlainAttack) {
    fight(5, 5, 50);  // max_mp 2: no magic button to seal
    refresh_status(g);
    // R(5) = 0 would choose the seal, but with nothing to seal the turn goes on to the R(2) and
    // R(31) of the plain attack: 1 + 5 = 6.
    script({{5, 0}, {2, 1}, {31, 5}});
    enemy_turn(g);
    EXPECT_EQ(g.my.seal, 0);
    EXPECT_TRUE(logged("type 6ダメージくらった"));
}

TEST_F(BattleFixture, SealOfExtraLiftsTheSealOfMagic) {
    g.my.max_mp = 5;
    fight(5, 5, 50);
    refresh_status(g);
    script({{5, 0}});
    enemy_turn(g);
    EXPECT_FALSE(g.w.magic_b.enabled);
    // Kind 4 seals the extra where kind 5 sealed magic. Its 2 replaces the 1 from the first turn,
    // so only one of the two can be sealed at a time.
    g.t.enemy_kind = 4;
    script({{5, 0}});
    enemy_turn(g);
    // The magic button is looked at again only after this refresh, which sets the buttons from the
    // new seal.
    refresh_status(g);
    EXPECT_EQ(g.my.seal, 2);
    EXPECT_TRUE(g.w.magic_b.enabled);
    EXPECT_FALSE(g.w.hatena_b.enabled);
}

TEST_F(BattleFixture, BloodDrinkingAtTheLastHpTakesOne) {
    g.my.hp = 1;
    fight(11, 5, 50);
    // The range is half of the hero's HP, rounded down: 100 gives R(50), 1 gives R(0). The result
    // 0 plus one takes the last point and brings the enemy from 50 to 51.
    script({{5, 0}, {0, 0}});
    enemy_turn(g);
    EXPECT_TRUE(logged("draw R(0)=0"));
    EXPECT_TRUE(logged("push 1ダメージ吸い取られた!!"));
    EXPECT_EQ(g.my.hp, 0);
    EXPECT_EQ(g.t.enemy_hp, 51);
}

TEST_F(BattleFixture, EnemyTurnThatKillsEndsInDeath) {
    g.my.hp = 3;
    g.my.gold = 10;
    fight(50, 5, 50);
    script(std::vector<Draw>(8, Draw{20, 0}));
    // R(16) = 13 is the hero's miss and R(8) = 1 leaves his sword skill alone; the other three are
    // the enemy's hit for 1 + 5 = 6, more than the 3 HP left.
    script({{16, 13}, {8, 1}, {5, 1}, {2, 1}, {31, 5}});
    ken_bClick(g);
    EXPECT_TRUE(logged("type 6ダメージくらった"));
    EXPECT_TRUE(logged("type 死んでしまったぞ・・・!"));
    EXPECT_FALSE(g.t.in_battle);
    // The death is handled within the same click: 10 gold are halved and HP is back at 1 when
    // ken_bClick returns.
    EXPECT_EQ(g.my.gold, 5);
    EXPECT_EQ(g.my.hp, 1);
}

}  // namespace
}  // namespace sol::test
