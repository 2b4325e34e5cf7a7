// The victory: its order, experience, money, finds, job levels, the combo's prizes and the
// bonus by the enemy's kind; and victory before death.
#include <functional>

#include "canvas_fixture.h"

namespace sol::test {
namespace {

// The draws after the money that bring nothing: no find, no drop, no job level.
std::vector<Draw> nothing_more(i32 job, i32 food = 100) {
    // These are the failing values in the order the victory asks for them: find, drop, job level,
    // then R(7). A hero with food of 10 or less rolls the drop on R(2) instead of R(6). Job 0
    // rolls on R(1), which can give nothing but 0, so for that job the 1 on R(7) is what prevents
    // the rise.
    std::vector<Draw> d = {{20, 1}, {food > 10 ? 6 : 2, 1}, {job + 1, job == 0 ? 0 : 1}, {7, 1}};
    // Job 17 rolls once more at the very end for a find of its own; without this entry the script
    // would be one draw short.
    if (job == 17) d.push_back({6, 1});
    return d;
}

// Adds shortcuts for a battle that is already won: beaten() sets an enemy with 0 HP, and the test
// then calls check_battle_end itself. The default enemy level 2 lies below the hero's 3, so the
// experience is a fixed 5 and the script can begin with nothing_more().
struct VictoryFixture : BattleFixture {
    // The hero (level 3) beats an enemy of a lower level: 5 experience, no draw for it.
    void beaten(i32 kind = 3, i32 lv = 2) { fight(kind, lv, 0); }
    // The messages from `first` on.
    std::vector<std::string> messages_from(const std::string& first) const {
        // Returns the tail from the first match on, or an empty list if there is none. A missing
        // message therefore shows up as a difference in the comparison.
        std::vector<std::string> all = messages();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == first) return std::vector<std::string>(all.begin() + i, all.end());
        return {};
    }
    VictoryFixture() { g.my.lv = 3; }
};

TEST_F(VictoryFixture, VictoryInOrder) {
    g.my.hp = 3;
    g.t.brain = 1;
    // The wide window belongs to the open list; the victory closes the list and brings the width
    // back to 263.
    g.w.width = 373;
    g.w.list_box.visible = true;
    g.w.item_b.visible = true;
    // HP below zero counts as beaten, just like 0. The equal level adds one draw in front of the
    // others: 2 on R(6) makes 10 + 2 = 12 experience.
    fight(3, 3, -2);
    script({{6, 2}});
    script(nothing_more(0));
    check_battle_end(g);
    const std::vector<std::string> want = {
        "sound win.wav",      "clear", "music not", "type 敵をたおした!", "type ＥＸＰ　＋12 !!",
        "push お金　＋30円!!"};
    EXPECT_EQ(seen(), want);
    EXPECT_EQ(drawn(), draw_lines({{6, 2}}) + draw_lines(nothing_more(0)));
    EXPECT_EQ(g.my.exp, 12);
    // Fits 8 per enemy level plus twice the kind, 24 + 6. The Money table has 16 + 6 for the same
    // kind at level 2.
    EXPECT_EQ(g.my.gold, 30);
    EXPECT_EQ(g.my.combo, 1);
    EXPECT_EQ(g.my.hp, 5);  // a fifth of the maximum back
    EXPECT_EQ(g.t.brain, 0);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_EQ(g.w.width, 263);
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_FALSE(g.w.item_b.visible);
    EXPECT_TRUE(g.w.go_b.visible && g.w.back_b.visible && g.w.tochi_b.visible);
    EXPECT_TRUE(g.w.tochi_b2.visible);  // the inn at 1 m can be upgraded
}

TEST_F(CanvasFixture, VictoryShrinksThePictureWithoutPause) {
    // Level 0 keeps the enemy below the hero, so no experience draw comes before nothing_more().
    fight(3, 0, 0);
    script(nothing_more(0));
    check_battle_end(g);
    std::vector<std::string> want;
    // Each pass squeezes the whole 120 x 120 picture into a rectangle 5 pixels smaller on every
    // side, so the shrinking builds up over the 61 passes. With the repaint after each copy that
    // makes 122 operations.
    for (int k = 0; k < 61; ++k) {
        want.push_back("copy cg (5,5)-(115,115) <- cg (0,0)-(120,120)");
        want.push_back("repaint");
    }
    ASSERT_GE(canvas.ops.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(canvas.ops.begin(), canvas.ops.begin() + 122), want);
    EXPECT_EQ(canvas.ops[122], "brush cg #000000");  // then the picture is cleared
}

struct ExpCase {
    const char* name;
    friend void PrintTo(const ExpCase& c, std::ostream* os) { *os << c.name; }
    i32 enemy_lv;
    std::vector<Draw> draw;
    i32 exp;
};

// The hero is at level 5. Lower enemies give 5 without a draw; an equal one gives 10 + R(6), one
// above 22 + R(10), two above 30 + R(15), and three or more above 50 + R(50). The Equal row, for
// example, draws 5 and pays 15, and FarAbove draws 49 and pays 99.
const ExpCase kExp[] = {
    {"TwoBelow", 3, {}, 5},           {"OneBelow", 4, {}, 5},
    {"Equal", 5, {{6, 5}}, 15},       {"OneAbove", 6, {{10, 9}}, 31},
    {"TwoAbove", 7, {{15, 14}}, 44},  {"ThreeAbove", 8, {{50, 0}}, 50},
    {"FarAbove", 30, {{50, 49}}, 99},
};

class Experience : public VictoryFixture, public ::testing::WithParamInterface<ExpCase> {};

// The row's own draw is queued first because experience is settled before money, finds and job
// levels. An empty draw list checks that lower enemies take no roll.
TEST_P(Experience, ByLevel) {
    const ExpCase& c = GetParam();
    g.my.lv = 5;
    fight(3, c.enemy_lv, 0);
    script(c.draw);
    script(nothing_more(0));
    check_battle_end(g);
    EXPECT_EQ(g.my.exp, c.exp);
    EXPECT_TRUE(logged("type ＥＸＰ　＋" + std::to_string(c.exp) + " !!"));
    EXPECT_EQ(rng.scripted_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, Experience, ::testing::ValuesIn(kExp),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoldCase {
    const char* name;
    friend void PrintTo(const GoldCase& c, std::ostream* os) { *os << c.name; }
    i32 kind, enemy_lv, job, job_lv, gold;
};

// Up to kind 89 the kind counts twice, so kind 89 adds 178; from kind 90 on the base is flat. Job
// 14 then adds (sum div 10 + 1) times its job level: 25 gives 2 + 1 = 3, times 5 is 15, and 40 in
// all.
const GoldCase kGold[] = {
    {"Ordinary", 3, 2, 0, 1, 22},        // 16 + 6
    {"HighOrdinary", 89, 2, 0, 1, 194},  // 16 + 178
    {"Apostle", 90, 2, 0, 1, 25},        // flat: 20 + 5
    {"Boss", 111, 2, 0, 1, 25},
    {"Hunter", 3, 2, 14, 3, 22 + 3 * 3},  // (22 div 10 + 1) x 3
    {"HunterMaster", 90, 2, 14, 5, 25 + 3 * 5},
};

class Money : public VictoryFixture, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(Money, ByKind) {
    const GoldCase& c = GetParam();
    g.my.job = c.job;
    g.my.job_lv[c.job] = c.job_lv;
    beaten(c.kind, c.enemy_lv);
    script(nothing_more(c.job));
    check_battle_end(g);
    EXPECT_TRUE(logged("push お金　＋" + std::to_string(c.gold) + "円!!"));
    // For kind 111 the announced sum is checked, but not the gold the hero holds afterwards.
    if (c.kind != 111) {
        EXPECT_EQ(g.my.gold, c.gold);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Money, ::testing::ValuesIn(kGold),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryFixture, VictoryComesBeforeDeath) {
    // Hero and enemy are both at 0 HP. The victory is handled first and gives back a fifth of 10,
    // so the hero ends the call with 2 HP and no death.
    g.my.hp = 0;
    beaten();
    script(nothing_more(0));
    check_battle_end(g);
    EXPECT_FALSE(logged("sound die.wav"));
    EXPECT_EQ(g.my.hp, 2);
    EXPECT_EQ(g.my.combo, 1);
}

TEST_F(VictoryFixture, DarkKnightsCurseAndTheWinningBlowInOnePress) {
    g.my.job = 15;
    // The curse costs 1 HP, so the hero stands at 0 when the blow lands. The 8 points of damage
    // beat the enemy's 5 HP, and the victory still saves him.
    g.my.hp = 1;
    fight(3, 2, 5);
    script(std::vector<Draw>(8, Draw{20, 0}));
    script({{16, 0}, {3, 0}});  // 3 + 0 + 1 ... the hit: 0 + 3 + 0 + 0 = 3, +1 +3 +1 = 8
    script(nothing_more(15));
    // The sword's growth roll comes after all draws of the victory: the win is settled inside the
    // press, before the skill is looked at.
    script({{8, 1}});
    ken_bClick(g);
    EXPECT_TRUE(logged("push 呪い＞1ダメージ受けた"));
    EXPECT_TRUE(logged("type 敵をたおした!"));
    EXPECT_FALSE(logged("sound die.wav"));
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_EQ(g.my.hp, 2);  // 0, then a fifth of 10
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_FALSE(logged("type 敵3の攻撃"));  // a beaten enemy gets no turn
}

TEST_F(VictoryFixture, HealBelowOneLeavesTheDeathForTheNextCheck) {
    // A fifth of 10 lifts -5 only to -3. The first call ends with the victory and leaves that HP
    // as it is; the second finds no battle and handles the death, which sets HP to 1.
    g.my.hp = -5;
    beaten();
    script(nothing_more(0));
    check_battle_end(g);
    EXPECT_EQ(g.my.hp, -3);
    EXPECT_FALSE(logged("sound die.wav"));
    check_battle_end(g);
    EXPECT_TRUE(logged("sound die.wav"));
    EXPECT_EQ(g.my.hp, 1);
}

TEST_F(VictoryFixture, NoVictoryOutOfBattle) {
    g.t.enemy_hp = 0;
    // HP of 0 alone must not count as a win, or a later check could pay out the same enemy again.
    g.t.in_battle = false;
    check_battle_end(g);
    EXPECT_TRUE(log.empty());
}

TEST_F(VictoryFixture, EnemyDropsAnItemOfKindZero) {
    beaten();
    // The 0 on R(6) grants a drop. Then R(512) is repeated until an item is accepted: 3 and 88
    // (600 % 512) are passed over, and 0 is taken. The job draws follow only after that.
    script({{20, 1}, {6, 0}, {512, 3}, {512, 600 % 512}, {512, 0}, {1, 0}, {7, 1}});
    check_battle_end(g);
    EXPECT_EQ(messages_from("type 【品0】を入手。").size(), 1u);
    EXPECT_EQ(g.my.item_count[0], 1);
    EXPECT_EQ(rng.scripted_left(), 0u);
}

TEST_F(VictoryFixture, HungryHeroFindsDropsHalfTheTime) {
    // Food of 10 is the last value that counts as hungry; it turns the drop roll from R(6) into
    // R(2).
    g.my.food = 10;
    g.my.item_count[0] = 99;
    beaten();
    script({{20, 1}, {2, 0}, {512, 0}, {1, 0}, {7, 1}});
    check_battle_end(g);
    EXPECT_TRUE(logged("type 【品0】を入手。"));
    EXPECT_EQ(g.my.item_count[0], 99);  // the hundredth is lost without a word
    EXPECT_FALSE(logged("push このITEMはこれ以上持てなかった"));
}

TEST_F(VictoryFixture, RandomFindAfterTheMoney) {
    beaten();
    // The first R(20) grants the find, and the second R(20) with R(512) picks the item, as in the
    // box. The ordinary drop roll on R(6) still follows.
    script({{20, 0}, {20, 0}, {512, 1}, {6, 1}, {1, 0}, {7, 1}});
    check_battle_end(g);
    EXPECT_TRUE(logged("type 【品1】を入手した"));
    ASSERT_GE(at("push お金　＋22円!!"), 0);
    EXPECT_LT(at("push お金　＋22円!!"), at("type 【品1】を入手した"));
}

struct JobCase {
    const char* name;
    friend void PrintTo(const JobCase& c, std::ostream* os) { *os << c.name; }
    i32 job, job_lv, roll;
    std::vector<std::string> messages;
    i32 points, job_lv_after;
};

// A job rises when the draw on R(job + 1) is 0, and level 5 is mastery. The ordinary sums fit 20
// times the job for a rise (job 27 pays 540) and 50 times the job for mastery (job 3 pays 150).
// Jobs 13, 19, 20, 25 and 26 have sums of their own. A mastered job gains nothing even from a 0.
const JobCase kJobs[] = {
    {"Rises",
     2,
     1,
     0,
     {"type 【職2】としてのJOBレベルが上がった!", "push ボーナス＋40点!!"},
     40,
     2},
    {"NoLuck", 2, 1, 2, {}, 0, 1},
    {"Mastered",
     3,
     4,
     0,
     {"type 【職3】としてのJOBレベルが上がった!", "push 【職3】をマスターした。",
      "push ボーナス＋150点!!"},
     150,
     5},
    {"AlreadyMastered", 3, 5, 0, {}, 0, 5},
    {"Solberion",
     13,
     4,
     0,
     {"type 【職13】としてのJOBレベルが上がった!", "push 【職13】をマスターした。",
      "push ボーナス＋2000点!!"},
     2000,
     5},
    {"SamuraiMastersCheaply",
     19,
     4,
     0,
     {"type 【職19】としてのJOBレベルが上がった!", "push 【職19】をマスターした。",
      "push ボーナス＋100点!!"},
     100,
     5},
    {"SquireMaster",
     20,
     4,
     0,
     {"type 【職20】としてのJOBレベルが上がった!", "push 【職20】をマスターした。",
      "push ボーナス＋500点!!"},
     500,
     5},
    {"OniBelowMastery",
     25,
     3,
     0,
     {"type 【職25】としてのJOBレベルが上がった!", "push ボーナス＋1000点!!"},
     1000,
     4},
    {"LadyMaster",
     26,
     4,
     0,
     {"type 【職26】としてのJOBレベルが上がった!", "push 【職26】をマスターした。",
      "push ボーナス＋10000点!!"},
     10000,
     5},
    {"KogalOneInTwentyEight",
     27,
     1,
     0,
     {"type 【コギャル】としてのJOBレベルが上がった!", "push ボーナス＋540点!!"},
     540,
     2},
};

class JobLevel : public VictoryFixture, public ::testing::WithParamInterface<JobCase> {};

TEST_P(JobLevel, AfterAWin) {
    const JobCase& c = GetParam();
    g.my.job = c.job;
    g.my.job_lv[c.job] = c.job_lv;
    beaten();
    script({{20, 1}, {6, 1}, {c.job + 1, c.roll}, {7, 1}});
    check_battle_end(g);
    // The dash matches no message, so a row without a rise compares two empty lists.
    EXPECT_EQ(messages_from(c.messages.empty() ? "-" : c.messages.front()), c.messages);
    if (c.messages.empty()) {
        // The three that remain are the defeat, the experience and the money; a fourth would be a
        // stray job message.
        EXPECT_EQ(messages().size(), 3u);
    }
    EXPECT_EQ(g.my.point, c.points);
    EXPECT_EQ(g.my.job_lv[c.job], c.job_lv_after);
    EXPECT_EQ(rng.scripted_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobLevel, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryFixture, FarmerRisesOneInSevenAndIsPaidOnlyForMastery) {
    beaten();
    // R(1) can give nothing but 0, so R(7) makes the real decision for job 0: one chance in seven.
    script({{20, 1}, {6, 1}, {1, 0}, {7, 0}});
    check_battle_end(g);
    // A size of 1 means that the rise is the last message, with no bonus line after it.
    EXPECT_EQ(messages_from("type 【職0】としてのJOBレベルが上がった!").size(), 1u);
    EXPECT_EQ(g.my.job_lv[0], 2);
    EXPECT_EQ(g.my.point, 0);

    // One step below mastery, so the same lucky draws now reach 5 and bring the only points this
    // job pays.
    g.my.job_lv[0] = 4;
    log.clear();
    beaten();
    script({{20, 1}, {6, 1}, {1, 0}, {7, 0}});
    check_battle_end(g);
    const std::vector<std::string> want = {"type 【職0】としてのJOBレベルが上がった!",
                                           "push 【職0】をマスターした。",
                                           "push 農夫マスターボーナス＋100点!!"};
    EXPECT_EQ(messages_from(want.front()), want);
    EXPECT_EQ(g.my.point, 100);

    // At level 5 the lucky draws are still taken but change nothing, so the bonus cannot be earned
    // twice.
    log.clear();
    beaten();
    script({{20, 1}, {6, 1}, {1, 0}, {7, 0}});
    check_battle_end(g);
    EXPECT_EQ(g.my.job_lv[0], 5);
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(VictoryFixture, SidFindsOnOrdinaryEnemies) {
    g.my.job = 17;
    beaten();
    // The ordinary find and drop both fail. The extra R(6) of job 17 comes after R(7), and its 0
    // opens a find with the usual two item draws.
    script({{20, 1}, {6, 1}, {18, 1}, {7, 1}, {6, 0}, {20, 0}, {512, 2}});
    check_battle_end(g);
    EXPECT_TRUE(logged("type 【品2】を入手した"));
    EXPECT_EQ(rng.scripted_left(), 0u);
}

// The count before the win is one below the prize's number, since the win itself is counted first.
// The field extra comes last and has a default, so rows whose prize needs no draws can leave it
// out.
struct ComboCase {
    const char* name;
    friend void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }
    i32 before;
    std::vector<std::string> seen;  // from the combo message on, as the player sees it
    std::function<void(const Game&)> check;
    std::vector<Draw> extra = {};
};

// The hero before the win: 4/10 HP, 1/2 MP; the win itself gives 5 exp and 22 gold.
const ComboCase kCombos[] = {
    {"Ten",
     9,
     {"type 10Comco達成Great!!", "push 賞品 > Hp回復!!", "flash blue"},
     [](const Game& g) { EXPECT_EQ(g.my.hp, 10); }},  // full, and the fifth on top is trimmed
    {"Twenty",
     19,
     {"type 20Comco達成Great!!", "push 賞品 > Hp,Mp回復!!", "flash blue"},
     [](const Game& g) { EXPECT_EQ(g.my.mp, 2); }},
    {"Thirty",
     29,
     {"type 30Comco達成Great!!", "flash dark", "push 賞品 > 経験値 +30!!"},
     [](const Game& g) { EXPECT_EQ(g.my.exp, 35); }},
    {"Fifty",
     49,
     {"type 50Comco達成Great!!", "push 賞品 > お金 +300円!!"},
     [](const Game& g) { EXPECT_EQ(g.my.gold, 322); }},
    {"TwoHundred",
     199,
     {"type 200Comco達成Great!!", "push 賞品 > 転生石+2!!"},
     [](const Game& g) { EXPECT_EQ(g.my.stones, 2); }},
    {"FiveFifty",
     549,
     {"type 550Comco達成Great!!", "flash dark", "push 賞品 > 最大Hp,Mp+2!!"},
     [](const Game& g) {
         // Both maxima grow by 2, from 10 and from 2.
         EXPECT_EQ(g.my.max_hp, 12);
         EXPECT_EQ(g.my.max_mp, 4);
     }},
    {"Lucky",
     776,
     {"type 777Comco達成Great!!", "flash dark", "push 賞品 > ex攻撃,防御力+1!!"},
     [](const Game& g) {
         EXPECT_EQ(g.my.str, 1);
         EXPECT_EQ(g.my.vit, 1);
     }},
    {"AlmostAThousand",
     998,
     {"type 999Comco達成Great!!", "push 賞品 > 500point!!"},
     [](const Game& g) { EXPECT_EQ(g.my.point, 500); }},
    {"AThousand",
     999,
     {"type 1000Comco達成Great!!", "type 【品1】を入手した"},
     [](const Game& g) { EXPECT_EQ(g.my.item_count[1], 1); },
     {{20, 0}, {512, 1}}},
    {"Last",
     9998,
     {"type 9999Comco達成Great!!", "push 賞品 > 9999point!!"},
     [](const Game& g) { EXPECT_EQ(g.my.point, 9999); }},
    {"NoPrize", 10, {}, [](const Game& g) { EXPECT_EQ(g.my.combo, 11); }},
};

class Combo : public VictoryFixture, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(Combo, Prize) {
    const ComboCase& c = GetParam();
    g.my.hp = 4;
    g.my.mp = 1;
    g.my.combo = c.before;
    beaten();
    script(nothing_more(0));
    // Draws for a prize come after those for find, drop and job level.
    script(c.extra);
    check_battle_end(g);
    EXPECT_EQ(g.my.combo, c.before + 1);
    // Has to run before the HP is compared: the row Ten refills to 10, the victory's fifth adds 2,
    // and the expected 10 counts on the surplus being gone.
    refresh_status(g);
    std::vector<std::string> s = seen();
    // For the row without a prize the dash finds nothing, first equals the end, and the compared
    // range is empty.
    auto first = std::find(s.begin(), s.end(), c.seen.empty() ? "-" : c.seen.front());
    EXPECT_EQ(std::vector<std::string>(first, s.end()), c.seen);
    if (c.check) c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Wins, Combo, ::testing::ValuesIn(kCombos),
                         [](const auto& info) { return std::string(info.param.name); });

struct KindCase {
    const char* name;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
    i32 kind;
    std::vector<std::string> seen;  // after the last message of the win itself
    std::function<void(const Game&)> check;
};

const KindCase kKinds[] = {
    {"Firebird",
     101,
     {"push BONUS > 50point!!"},
     [](const Game& g) { EXPECT_EQ(g.my.boss_stage, 1); }},
    {"Dragon",
     102,
     {"push BONUS > 100point!!"},
     [](const Game& g) { EXPECT_EQ(g.my.boss_stage, 2); }},
    {"BigO", 103, {"push BONUS > 200point!!"}, [](const Game& g) { EXPECT_EQ(g.my.point, 200); }},
    {"MrJ",
     104,
     {"type 「ふふふ、褒美を遣わそう」", "flash dark", "push 褒美 > ex攻撃力+1!!"},
     [](const Game& g) { EXPECT_EQ(g.my.str, 1); }},
    {"MrS",
     105,
     {"type 「ふふふ、褒美を遣わそう」", "flash dark", "push 褒美 > ex防御力+1!!"},
     [](const Game& g) { EXPECT_EQ(g.my.vit, 1); }},
    {"Traveller",
     106,
     {"type 【品13】を旅人から奪った"},
     [](const Game& g) { EXPECT_EQ(g.my.item_count[5], 1); }},
    {"Princess",
     107,
     {"type この夜世界をクリアした!?", "push BONUS > 300point!!"},
     [](const Game& g) { EXPECT_EQ(g.my.boss_stage, 4); }},
    {"Devil",
     108,
     {"type お金5000円を悪魔から奪った"},
     [](const Game& g) { EXPECT_EQ(g.my.gold, 5000 + 10 * 2 + 5); }},
    {"Warrior",
     109,
     {"type 【品13】を戦士から奪った"},
     [](const Game& g) { EXPECT_EQ(g.my.item_count[5], 1); }},
    {"NeverSet", 110, {}, [](const Game& g) { EXPECT_EQ(g.my.point, 0); }},
    {"Lilius",
     111,
     {"type この夜世界をクリアした!!!", "push BONUS > 1000point!!",
      "info 「ポセイドンはファウストの片方だ・・・」",
      "info 「ファウストをメフィストに会わせてはいけない・・」"},
     [](const Game& g) {
         // The boss kinds each leave their own stage: 101 sets 1, 102 sets 2, 107 sets 4 and this
         // one 5.
         EXPECT_EQ(g.my.boss_stage, 5);
         EXPECT_EQ(g.my.point, 1000);
     }},
};

class KindBonus : public VictoryFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindBonus, Paid) {
    const KindCase& c = GetParam();
    // The rows Traveller and Warrior read this: the item that was on offer is the one taken from
    // them, so they expect one in item_count[5].
    g.t.offer_item = 5;
    beaten(c.kind, 2);
    script(nothing_more(0));
    check_battle_end(g);
    std::vector<std::string> s = seen();
    // Each row has kind 90 or higher at level 2, so the flat sum 20 + 5 applies and this one line
    // marks the end of the ordinary win.
    auto money = std::find(s.begin(), s.end(), "push お金　＋25円!!");
    // Must stop the test here, because money + 1 below is not valid on the end iterator.
    ASSERT_NE(money, s.end());
    EXPECT_EQ(std::vector<std::string>(money + 1, s.end()), c.seen);
    EXPECT_FALSE(g.t.in_battle);
    if (c.check) c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindBonus, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryFixture, UfoLeavesAStoneAndTheUltimateAnItem) {
    // Kind 99 gives its stone without a draw, so the script needs nothing beyond the usual
    // failures.
    beaten(99, 2);
    script(nothing_more(0));
    check_battle_end(g);
    EXPECT_TRUE(logged("type 転生石を1コ拾った!!"));
    EXPECT_EQ(g.my.stones, 1);
    EXPECT_EQ(g.my.point, 1);

    log.clear();
    beaten(100, 2);
    // The item draws for kind 100 come before the find, drop and job rolls, unlike the combo
    // prizes, whose draws come last.
    script({{20, 0}, {512, 2}});
    script(nothing_more(0));
    check_battle_end(g);
    EXPECT_TRUE(logged("type 【品2】を入手した"));
    // Each of the two wins paid 1 point; the points carry over from the first battle.
    EXPECT_EQ(g.my.point, 2);
}

TEST_F(VictoryFixture, OneLevelPerVictory) {
    g.my.exp = 95;
    g.my.lv = 3;
    fight(3, 6, 0);
    // An enemy three levels above pays 50 + 45 = 95, so the hero reaches 190 before the level is
    // taken. The rise then uses R(3) and R(2) ahead of the remaining draws, and even with zeros
    // the maximum HP grows by 1.
    script({{50, 45}, {3, 0}, {2, 0}});
    script(nothing_more(0));
    check_battle_end(g);
    EXPECT_EQ(g.my.lv, 4);
    EXPECT_EQ(g.my.exp, 0);  // 140 makes one level, the rest is lost
    EXPECT_EQ(g.my.max_hp, 11);
}

}  // namespace
}  // namespace sol::test
