// The magic button and the extra button: the healing by job, the magic skill's growth, the
// healers' late MP, the warp, the five extras, the escape, and the jobs without an extra.
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace sol::test {
namespace {

using Lines = std::vector<std::string>;

// The enemy's answer, scripted to miss: R(5) = 1 (no skill), R(2), R(31) = 1.
const std::vector<Draw> kEnemyMisses = {{5, 1}, {2, 0}, {31, 1}};
// What the draws above make the enemy say. The 30 is the kind that enemy() puts into the fight, so
// the two must change together.
const Lines kEnemyMissed = {"type 敵30の攻撃", "type Miss!"};

// A wounded hero with 20 MP, enough for a healing at 2 or an extra at 5. The two buttons are shown
// by hand, as no status refresh has done it here.
struct Magic : BattleFixture {
    Magic() {
        g.my.max_hp = 100;
        g.my.hp = 50;
        g.my.max_mp = g.my.mp = 20;
        g.w.magic_b.visible = g.w.hatena_b.visible = true;
    }
    void enemy(i32 hp = 80) { fight(30, 5, hp); }
    // at() gives a negative number for a line that was never logged.
    bool enemy_turned() const { return at("type 敵30の攻撃") >= 0; }
};

// ---- the healing amounts ----------------------------------------------------------------

struct HealRow {
    const char* name;
    i32 job, job_lv, magic_skill;
    // Empty for the jobs that heal without a roll; jobs 2 and 8 roll R(2).
    std::vector<Draw> draws;
    i32 healed;
};

struct MagicHeals : Magic, ::testing::WithParamInterface<HealRow> {};

TEST_P(MagicHeals, ByJob) {
    const HealRow& r = GetParam();
    g.my.job = r.job;
    g.my.job_lv[std::size_t(r.job)] = r.job_lv;
    g.my.magic_skill = r.magic_skill;
    script(r.draws);
    magic_bClick(g);
    // The base is 10 plus the tenths of the magic skill: skill 25 gives 12, and the knight's job
    // level 4 adds nothing. For the sister 10 + 1 + 3 (job level) + 1 (draw) = 15; the angel has
    // 19 from skill 99 and gets 10 more at job level 5.
    EXPECT_EQ(g.my.hp, 50 + r.healed);
    EXPECT_EQ(g.my.mp, 18);
    EXPECT_EQ(g.my.magic_skill, r.magic_skill);  // no growth out of battle
    EXPECT_EQ(drawn(), draw_lines(r.draws));
    EXPECT_EQ(seen(), (Lines{"sound magic.wav", "flash blue",
                             "type 体力を" + std::to_string(r.healed) + "回復した"}));
}

INSTANTIATE_TEST_SUITE_P(Magic, MagicHeals,
                         ::testing::Values(HealRow{"FarmerAtRankZero", 0, 1, 0, {}, 10},
                                           HealRow{"KnightAtRankTwo", 1, 4, 25, {}, 12},
                                           HealRow{"Sister", 2, 3, 10, {{2, 1}}, 15},
                                           HealRow{"AngelAtTheTopRank", 8, 5, 99, {{2, 0}}, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Magic, TooLittleMpCostsNothing) {
    for (bool battle : {false, true}) {
        SCOPED_TRACE(battle ? "in battle" : "on the road");
        // Both passes compare the whole log, so the lines of the first must be gone before the
        // second.
        log.clear();
        if (battle) enemy();
        g.my.mp = 1;
        magic_bClick(g);
        // The whole log is compared, which also proves that in battle the refused cast rolls
        // nothing and does not hand the turn to the enemy.
        EXPECT_EQ(log, (Lines{"sound but.wav", "caption moji_l MPが足りません"}));
        EXPECT_EQ(g.my.mp, 1);
        EXPECT_EQ(g.my.hp, 50);
    }
}

// ---- the magic skill in battle ----------------------------------------------------------

struct GrowthRow {
    const char* name;
    // The result of R(3): 0 adds one to the skill as long as it is below 99, 1 and 2 leave it.
    i32 skill, draw, skill_after;
    Lines messages;  // between the healing and the enemy's turn
};

struct MagicGrowth : Magic, ::testing::WithParamInterface<GrowthRow> {};

TEST_P(MagicGrowth, OneCastInThree) {
    const GrowthRow& r = GetParam();
    g.my.magic_skill = r.skill;
    enemy();
    script({{3, r.draw}});
    script(kEnemyMisses);
    magic_bClick(g);
    EXPECT_EQ(g.my.magic_skill, r.skill_after);
    EXPECT_EQ(g.my.mp, 18);
    // The healing uses the skill from before the cast. Going from 19 to 20 still heals 19 div 10 +
    // 10 = 11, not 12, because the growth comes afterwards.
    const i32 h = r.skill / 10 + 10;
    EXPECT_EQ(messages(),
              Lines{"type 体力を" + std::to_string(h) + "回復した"} + r.messages + kEnemyMissed);
}

INSTANTIATE_TEST_SUITE_P(
    Magic, MagicGrowth,
    ::testing::Values(
        GrowthRow{"NineToTenIsANewRank", 9, 0, 10, {"type 魔法0がLvup!", "push 魔法1に進化した!!"}},
        GrowthRow{"NineStaysWithoutTheDraw", 9, 2, 9, {}},
        GrowthRow{"ARankIsAnnouncedOnce", 10, 1, 10, {}},
        GrowthRow{"NineteenToTwenty", 19, 0, 20, {"type 魔法1がLvup!", "push 魔法2に進化した!!"}},
        GrowthRow{"NinetyNineStays", 99, 0, 99, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// シスター and エンジェル do not train the skill, and pay only after the enemy's turn.
TEST_F(Magic, AHealerWithExactlyTwoMpPaysAfterTheEnemysTurn) {
    for (i32 job : {2, 8}) {
        SCOPED_TRACE("job " + std::to_string(job));
        log.clear();
        // Stays at -1 if the enemy never gets his turn, so a missing turn cannot pass for an MP
        // value.
        i32 mp_at_the_enemys_turn = -1;
        // Takes the place of the trace's writer, so it must fill log itself, or drawn() would find
        // nothing. It is set again in each pass because it refers to that pass's own variable.
        g.trace.write = [&](std::string_view l) {
            log.emplace_back(l);
            if (l == "type 敵30の攻撃") mp_at_the_enemys_turn = g.my.mp;
        };
        g.my.job = job;
        // Exactly the price: a payment before the enemy's turn would show 0 there instead of 2.
        g.my.mp = 2;
        g.my.hp = 50;
        enemy();
        script({{2, 0}});
        script(kEnemyMisses);
        magic_bClick(g);
        EXPECT_EQ(mp_at_the_enemys_turn, 2);
        EXPECT_EQ(g.my.mp, 0);
        EXPECT_GT(g.my.hp, 50);
        EXPECT_EQ(drawn(), draw_lines({{2, 0}}) + draw_lines(kEnemyMisses));  // no R(3)
    }
}

// ---- the warp ---------------------------------------------------------------------------

TEST_F(Magic, TheWarpGoesToTheFarthestOwnedPlot) {
    g.my.distance = 40;
    g.my.mp = 7;
    // The nearer plot has the higher code, so a search that went by the code instead of the
    // distance would end at 120.
    g.my.land[120] = 10;
    g.my.land[250] = 3;
    // The event, the open list and the wide window are set only so that their reset by the warp
    // can be seen.
    g.t.pending_event = 4;
    g.w.list_box.visible = true;
    g.w.width = 373;
    hatena_bClick(g);
    EXPECT_EQ(log,
              (Lines{"confirm 一番先の所有地は、250ｍ地点ですが、そこまでワープしますか？ -> yes",
                     "sound sword2.wav", "flash dark", "type 250ｍ地点へとワープした!!"}));
    EXPECT_EQ(g.my.distance, 250);
    EXPECT_EQ(g.my.mp, 2);
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 263);
}

TEST_F(Magic, TheWarpRefusedCostsNothing) {
    g.my.distance = 40;
    // Queues a "no" for the next question. With nothing queued the question is answered with yes,
    // as the other warp tests rely on.
    screen.answers.push_back(false);
    hatena_bClick(g);
    // The hero owns metre 1 from the start, so with no other plot the warp offers to take him back
    // there from metre 40.
    EXPECT_EQ(log, (Lines{"confirm 一番先の所有地は、1ｍ地点ですが、そこまでワープしますか？ -> no",
                          "sound but.wav"}));
    EXPECT_EQ(g.my.distance, 40);
    EXPECT_EQ(g.my.mp, 20);
}

TEST_F(Magic, WithNothingOwnedTheWarpNamesZeroAndLeavesTheHeroOnMetreOne) {
    g.my.distance = 40;
    // Takes away the starting plot. The search then finds 0, which is what the question and the
    // message name, while the position is held at metre 1 and the 5 MP are still paid.
    g.my.land[1] = 0;
    hatena_bClick(g);
    EXPECT_TRUE(logged("confirm 一番先の所有地は、0ｍ地点ですが、そこまでワープしますか？ -> yes"));
    EXPECT_TRUE(logged("type 0ｍ地点へとワープした!!"));
    EXPECT_EQ(g.my.distance, 1);
    EXPECT_EQ(g.my.mp, 15);
}

TEST_F(Magic, TheWarpNeedsFiveMp) {
    // One below the price; the refusal comes before the question, so no confirm line is in the
    // log.
    g.my.mp = 4;
    hatena_bClick(g);
    EXPECT_EQ(log, (Lines{"sound but.wav", "caption moji_l MPが足りません"}));
    EXPECT_EQ(g.my.mp, 4);
}

// ---- the extras in battle ---------------------------------------------------------------

struct ExtraRow {
    const char* name;
    i32 job, hp, enemy_hp;
    std::vector<Draw> draws;  // the extra's own, before the enemy's answer
    Lines messages;           // the extra's own
    i32 hp_after, enemy_hp_after, mp_after;
};

struct MagicExtras : Magic, ::testing::WithParamInterface<ExtraRow> {};

TEST_P(MagicExtras, FireAndTheEnemyAnswers) {
    const ExtraRow& r = GetParam();
    g.my.job = r.job;
    // Level and job level are the same for all rows; job_lv[5] is the level of the row with job 5.
    g.my.lv = 7;
    g.my.job_lv[5] = 3;
    // Two of the rows expect this name in their messages.
    g.my.player_name = "ヒーロー";
    // The maximum is 100 from the fixture, so a row with 30 HP has 70 wounds: the enemy goes from
    // 80 to 10. At full HP the damage is 0, yet the MP are spent.
    g.my.hp = r.hp;
    // For the halving the rest is dropped: 7 div 2 = 3.
    enemy(r.enemy_hp);
    script(r.draws);
    script(kEnemyMisses);
    hatena_bClick(g);
    EXPECT_EQ(messages(), r.messages + kEnemyMissed);
    EXPECT_EQ(drawn(), draw_lines(r.draws) + draw_lines(kEnemyMisses));
    EXPECT_EQ(g.my.hp, r.hp_after);
    EXPECT_EQ(g.t.enemy_hp, r.enemy_hp_after);
    // An extra costs 5 of the 20 MP even when it deals nothing or the escape fails. Jobs 0 and 27
    // keep all 20, but their press still gives the enemy his turn.
    EXPECT_EQ(g.my.mp, r.mp_after);
    EXPECT_TRUE(g.t.in_battle);
}

INSTANTIATE_TEST_SUITE_P(
    Magic, MagicExtras,
    ::testing::Values(
        ExtraRow{"Wizardry",
                 5,
                 50,
                 80,
                 {{2, 1}},
                 {"type ＞イリューガ", "type 18ダメージHit!"},
                 50,
                 62,
                 15},
        ExtraRow{"ShadowAtFullHpDealsNothing",
                 9,
                 100,
                 80,
                 {},
                 {"type ＞竜言語魔法", "type ヒーローのダメージ分、0ダメージHit!"},
                 100,
                 80,
                 15},
        ExtraRow{"ShadowDealsTheHerosWounds",
                 9,
                 30,
                 80,
                 {},
                 {"type ＞竜言語魔法", "type ヒーローのダメージ分、70ダメージHit!"},
                 30,
                 10,
                 15},
        // the hero takes the enemy's 500 HP, which the battle check trims to his maximum
        ExtraRow{"ToraAtLowHp",
                 12,
                 3,
                 500,
                 {},
                 {"type ＞いたずら", "type 敵のＨＰと自分のＨＰを入れ替えてしまった!!"},
                 100,
                 3,
                 15},
        ExtraRow{
            "MHouHalves", 24, 50, 7, {}, {"type ＞Ｍ法", "type 敵のＨＰを3にした!!"}, 50, 3, 15},
        ExtraRow{"AFailedEscapeStillCosts", 19, 50, 80, {{4, 0}}, {"type 逃亡失敗!!"}, 50, 80, 15},
        ExtraRow{"TheFarmerOnlyPassesTheTurn", 0, 50, 80, {}, {}, 50, 80, 20},
        ExtraRow{"TheKogalOnlyPassesTheTurn", 27, 50, 80, {}, {}, 50, 80, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Magic, MHouOnOneHpWins) {
    g.my.job = 24;
    // 1 div 2 = 0, so the halving itself kills. The win is settled before the enemy could answer,
    // which is why no answer is scripted.
    enemy(1);
    hatena_bClick(g);
    EXPECT_TRUE(logged("type 敵のＨＰを0にした!!"));
    EXPECT_TRUE(logged("type 敵をたおした!"));
    EXPECT_FALSE(enemy_turned());
    EXPECT_FALSE(g.t.in_battle);
}

TEST_F(Magic, JobsWithoutAnExtraAreRefused) {
    // The jobs from 0 to 27 without the seven in the table above (0, 5, 9, 12, 19, 24 and 27). A
    // job that gains an extra has to move from this list to that table.
    for (i32 job : {1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 25, 26}) {
        SCOPED_TRACE("job " + std::to_string(job));
        log.clear();
        g.my.job = job;
        enemy();
        g.w.list_box.visible = true;
        g.w.width = 373;
        hatena_bClick(g);
        // Here the caption comes before the sound, the other way round from a lack of MP. Nothing
        // else is logged, so the refusal does not cost the turn.
        EXPECT_EQ(log, (Lines{"caption moji_l 使えません。", "sound but.wav"}));
        EXPECT_EQ(g.my.mp, 20);
        EXPECT_FALSE(g.w.list_box.visible);  // the box closes on every press
        EXPECT_EQ(g.w.width, 263);
    }
}

TEST_F(Magic, AnExtraInBattleNeedsFiveMp) {
    g.my.job = 5;
    g.my.mp = 4;
    enemy();
    hatena_bClick(g);
    EXPECT_EQ(log, (Lines{"sound but.wav", "caption moji_l MPが足りません"}));
}

// ---- the escape -------------------------------------------------------------------------

struct EscapeRow {
    const char* name;
    // The start, the metre where the hero must land, and the land code there. From 3 the five
    // metres would lead to -2, so he lands on 1; from 40 he lands on 35.
    i32 from, to, code;
    bool upgrade;
};

struct MagicEscapes : Magic, ::testing::WithParamInterface<EscapeRow> {};

TEST_P(MagicEscapes, EndTheBattleFiveMetresBack) {
    const EscapeRow& r = GetParam();
    g.my.job = 19;
    g.my.distance = r.from;
    // Set at the landing place before the escape, because the second land button is judged by the
    // plot he arrives on: codes 1 and 4 show it, 0 hides it.
    g.my.land[std::size_t(r.to)] = r.code;
    // Combo and brain survive an escape, whereas a death in battle sets both to 0.
    g.my.combo = 7;
    g.t.brain = 2;
    enemy();
    g.w.item_b.visible = true;
    g.w.list_box.visible = true;
    // R(4) = 3 gets away, while 0 fails in the table of extras. No enemy answer is scripted, as
    // the battle is over at once.
    script({{4, 3}});
    hatena_bClick(g);
    EXPECT_EQ(seen(), (Lines{"type 逃亡成功!!", "clear", "push 5m下がった"}));
    EXPECT_EQ(g.my.distance, r.to);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_EQ(g.my.mp, 15);
    EXPECT_EQ(g.my.combo, 7);
    EXPECT_EQ(g.t.brain, 2);
    // The enemy keeps his 80 HP: the battle ends through in_battle, not by beating him, and no win
    // is announced.
    EXPECT_EQ(g.t.enemy_hp, 80);
    EXPECT_TRUE(g.w.go_b.visible && g.w.back_b.visible && g.w.tochi_b.visible);
    EXPECT_FALSE(g.w.item_b.visible);
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_EQ(g.w.tochi_b2.visible, r.upgrade);
}

INSTANTIATE_TEST_SUITE_P(Magic, MagicEscapes,
                         ::testing::Values(EscapeRow{"AtThreeMetresToTheFirst", 3, 1, 1, true},
                                           EscapeRow{"OntoAnInn", 40, 35, 4, true},
                                           EscapeRow{"OntoLawlessLand", 40, 35, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test
