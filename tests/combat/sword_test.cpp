// The sword button: the swing, the events that wait for the sword, the box, the devil and
// the traveller, and the sword's growth.
#include <functional>

#include "canvas_fixture.h"

namespace sol::test {
namespace {

// Presses the sword button through ken_bClick and compares the log, the canvas, the clock and the
// game state with exact expectations. A test first sets the hero, the pending event and the
// widgets, then queues random draws as {bound, value} pairs in the order the press asks for them:
// the swing itself, then the event or the blow, then the enemy's turn. Two tables drive the box
// and the growth of the skill. The eight zeros here feed one ordinary swing, which takes two draws
// of R(20) for each of its four strokes.
const std::vector<Draw> kQuietStrokes(8, Draw{20, 0});
// The enemy's answer that misses: no skill, R(2), then a miss on R(31).
const std::vector<Draw> kEnemyMisses = {{5, 1}, {2, 0}, {31, 1}};

TEST_F(CanvasFixture, SwingOutOfBattleDrawsFourStrokesOnBlack) {
    // The draws are taken in pairs as x and y offsets from 10, 50, 90 and 120: 1 and 2 end the
    // first stroke at 11,12, while 7 and 8 end the last one at 127,128. Eight different values
    // show up a swapped or skipped draw.
    script({{20, 1}, {20, 2}, {20, 3}, {20, 4}, {20, 5}, {20, 6}, {20, 7}, {20, 8}});
    ken_bClick(g);
    const std::vector<std::string> want = {
        "brush cg #000000", "pen cg #FFFF00 3", "rect cg (-3,-3)-(123,123)",
        "move cg 10,10",    "line cg 11,12",    "line cg 53,54",
        "line cg 95,96",    "line cg 127,128",  "rect cg (-3,-3)-(123,123)"};
    EXPECT_EQ(strokes(), want);
    const std::vector<std::string> pauses = {"pause 20", "pause 20", "pause 20", "pause 10"};
    EXPECT_EQ(only("pause"), pauses);
    EXPECT_EQ(log.front(), "sound sword.wav");
    EXPECT_EQ(log.back(), "caption moji_l 剣をふってみた");
    EXPECT_EQ(g.w.moji_l.caption, "剣をふってみた");
    // each stroke is shown before its pause
    EXPECT_EQ(canvas.ops[5], "repaint");
}

TEST_F(CanvasFixture, PerfectSwordStampsNineHeartsAndStaysPerfect) {
    g.my.sword_skill = 199;
    // With 1000 HP the enemy outlasts the blow, so the press runs on to the growth roll and the
    // enemy's turn.
    fight(50, 1, 1000);
    std::vector<Draw> hearts;
    // Every heart takes two draws of R(110), x before y. For k = 2 they are 20 and 107, which puts
    // the heart at (20,107)-(30,117).
    for (int k = 0; k < 9; ++k) hearts.push_back({110, k * 10}), hearts.push_back({110, 109 - k});
    script(hearts);
    script({{16, 13}, {8, 0}});  // a miss, and the growth roll that would raise the skill
    script(kEnemyMisses);
    ken_bClick(g);

    std::vector<std::string> want;
    for (int k = 0; k < 9; ++k) {
        const int x = k * 10, y = 109 - k;
        want.push_back("copy cg " + rect_text({x, y, x + 10, y + 10}) + " <- h_cg (0,0)-(9,8)");
    }
    const std::vector<std::string> ops = strokes();
    // Guards the iterator arithmetic below: the brush and the pen take entries 0 and 1, so the
    // nine hearts fill entries 2 to 10.
    ASSERT_GE(ops.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(ops.begin() + 2, ops.begin() + 11), want);
    EXPECT_EQ(ops[1], "pen cg #FFFF00 3");
    EXPECT_EQ(only("pause").size(), 9u);  // 10 ms after each heart; messages pause quietly
    EXPECT_EQ(g.my.sword_skill, 199);
    const std::vector<std::string> said = {"type Miss!", "type 敵50の攻撃", "type Miss!"};
    EXPECT_EQ(messages(), said);
}

TEST_F(BattleFixture, ThornsNeedTwoSwings) {
    load_bak(g, "trap5.bmp");
    g.t.pending_event = 5;
    set_message(g, "いばらに囲まれた!?\r気をつけろ!!");
    // Drops what the setup logged, so the picture checked below can come only from the swing.
    log.clear();
    script(kQuietStrokes);
    ken_bClick(g);
    // Event 5 turns into 6 on the first press, and 6 is the state that the second press clears.
    // The caption set before the swing has to survive it.
    EXPECT_EQ(g.t.pending_event, 6);
    EXPECT_EQ(log.back(), "show trap5.bmp");  // the thorns come back, nothing is said
    EXPECT_EQ(g.w.moji_l.caption, "いばらに囲まれた!?\r気をつけろ!!");

    script(kQuietStrokes);
    ken_bClick(g);
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_EQ(log.back(), "caption moji_l いばらを取り払った!!");
}

TEST_F(BattleFixture, TrapsAreDisarmedAtOnce) {
    for (i32 code : {1, 2}) {
        g.t.pending_event = code;
        script(kQuietStrokes);
        ken_bClick(g);
        EXPECT_EQ(g.t.pending_event, 0) << code;
        EXPECT_EQ(log.back(), "caption moji_l トラップを解除した!!") << code;
    }
    // The disarm text is set straight as a caption; messages() gathers the typed and pushed lines,
    // so it stays empty for both codes.
    EXPECT_TRUE(messages().empty());
}

TEST_F(BattleFixture, MineTakesHalfTheMaximumHp) {
    g.t.pending_event = 4;
    // The maximum is 10, so the mine takes 5 and leaves 4 of these 9. The loss follows the
    // maximum, not the HP the hero has left.
    g.my.hp = 9;
    script(kQuietStrokes);
    ken_bClick(g);
    const int typed = at("type 地雷に発火した!!");
    // The position has to be valid before the next three log entries are read relative to it.
    ASSERT_GE(typed, 0);
    EXPECT_EQ(log[typed + 1], "flash red");
    EXPECT_EQ(log[typed + 2], "clear");
    EXPECT_EQ(log[typed + 3], "push 5ダメージくらった");
    EXPECT_EQ(g.my.hp, 4);
    EXPECT_EQ(g.t.pending_event, 0);
    // the strokes 70 ms; 16 bytes typed in 9 steps of 15 ms, then 500; the flash 220; the push 500
    EXPECT_EQ(screen.clock_ms, 70 + 9 * 15 + 500 + 220 + 500);
}

TEST_F(BattleFixture, MineCanKillOutOfBattle) {
    g.t.pending_event = 4;
    // Exactly the mine's damage, so HP reaches 0. That already counts as death, after which the
    // hero is back with 1 HP and 10 m less distance.
    g.my.hp = 5;
    g.my.distance = 30;
    script(kQuietStrokes);
    ken_bClick(g);
    EXPECT_TRUE(logged("sound die.wav"));
    EXPECT_TRUE(logged("type 死んでしまったぞ・・・!"));
    EXPECT_EQ(g.my.hp, 1);
    EXPECT_EQ(g.my.distance, 20);
    EXPECT_EQ(g.t.pending_event, 0);
}

struct BoxCase {
    const char* name;
    // googletest finds this friend through its argument and prints the case name in a failure
    // report instead of the raw bytes of the struct.
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
    std::vector<Draw> draws;  // from R(12) on
    std::vector<std::string> messages;
    std::function<void(const Game&)> check;
};

// Hero before the box: 4/10 HP, 1/2 MP, 5 exp, no gold, magic sealed.
const BoxCase kBoxes[] = {
    {"Empty", {{12, 0}}, {"type 箱にはなにも入っていなかった。"}, nullptr},
    {"EmptyToo", {{12, 1}}, {"type 箱にはなにも入っていなかった。"}, nullptr},
    {"Item",
     {{12, 4}, {20, 0}, {512, 11}, {512, 1}},
     {"type 【品1】を入手した"},
     [](const Game& g) { EXPECT_EQ(g.my.item_count[1], 1); }},
    {"PleasantWind",
     {{12, 5}},
     {"type なにやら心地よい風が舞い出た", "push Hpが全回復した"},
     [](const Game& g) {
         EXPECT_EQ(g.my.hp, 10);
         // The message speaks of HP alone, but the wind also lifts the seal that the test sets
         // beforehand.
         EXPECT_EQ(g.my.seal, 0);
     }},
    {"Money",
     {{12, 6}, {150, 42}},
     {"type お金が42円入っていた"},
     [](const Game& g) { EXPECT_EQ(g.my.gold, 42); }},
    {"MoreMoney",
     {{12, 7}, {150, 149}},
     {"type お金が149円入っていた"},
     [](const Game& g) { EXPECT_EQ(g.my.gold, 149); }},
    {"RedWind",
     {{12, 8}},
     {"type 赤い風が舞い出た", "push Mpが0になってしまった"},
     [](const Game& g) { EXPECT_EQ(g.my.mp, 0); }},
    {"BlackWindStopsAtZero",
     {{12, 9}},
     {"type 黒い風が舞い出た", "push 経験値が10減ってしまった"},
     [](const Game& g) { EXPECT_EQ(g.my.exp, 0); }},
    {"NightWind",
     {{12, 10}},
     {"type 夜風が舞い出た", "push 貴方は夜の意味を少し理解した"},
     [](const Game& g) {
         // These are the starting values again: this wind changes none of the three.
         EXPECT_EQ(g.my.hp, 4);
         EXPECT_EQ(g.my.mp, 1);
         EXPECT_EQ(g.my.exp, 5);
     }},
    {"MrJ",
     {{12, 11}, {10, 0}},
     {"type ファントムからの使徒が現れた!!"},
     [](const Game& g) {
         // After 11 on R(12) a second draw, R(10), decides: 0 brings kind 104, 1 brings kind 105,
         // and 9 brings a wind without a battle.
         EXPECT_TRUE(g.t.in_battle);
         EXPECT_EQ(g.t.enemy_kind, 104);
         EXPECT_EQ(g.t.enemy_name, "Ｍｒ．Ｊ");
         EXPECT_EQ(g.t.enemy_lv, 9);
         EXPECT_EQ(g.t.enemy_hp, 61);
         EXPECT_EQ(g.bak_file, "box_e.bmp");
     }},
    {"MrS",
     {{12, 11}, {10, 1}},
     {"type ファントムからの使徒が現れた!!"},
     [](const Game& g) {
         EXPECT_EQ(g.t.enemy_kind, 105);
         EXPECT_EQ(g.t.enemy_name, "Ｍｒ．Ｓ");
         EXPECT_EQ(g.t.enemy_hp, 61);
         EXPECT_EQ(g.bak_file, "box_e2.bmp");
     }},
    {"FreshWind",
     {{12, 11}, {10, 9}},
     {"type なにやらさわやかな風が舞い出た", "push Mpが全回復した"},
     [](const Game& g) {
         EXPECT_EQ(g.my.mp, 2);
         EXPECT_FALSE(g.t.in_battle);
     }},
};

class Box : public BattleFixture, public ::testing::WithParamInterface<BoxCase> {};

// Runs one row of kBoxes. The hero starts below both maxima, sealed and with a little experience,
// so that healing, loss and unsealing each leave a visible change.
TEST_P(Box, Opens) {
    const BoxCase& c = GetParam();
    g.my.lv = 3;
    g.my.hp = 4;
    g.my.mp = 1;
    g.my.exp = 5;
    g.my.seal = 1;
    g.t.pending_event = 3;
    script(kQuietStrokes);
    script(c.draws);
    ken_bClick(g);
    // A leftover draw would mean that the box stopped early. The next check also fixes the bounds
    // and their order, so an extra draw fails too.
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(drawn(), draw_lines(kQuietStrokes) + draw_lines(c.draws));  // no blow follows
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(g.t.pending_event, 0);
    // The rows for an empty box hold nullptr, and calling an empty std::function would throw.
    if (c.check) c.check(g);
}

// googletest makes the row name part of the test name, so names must be unique within the table
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Outcomes, Box, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFixture, BoxApostleStartsTheBattleWithTheNextPress) {
    g.t.pending_event = 3;
    script(kQuietStrokes);
    script({{12, 11}, {10, 0}});
    ken_bClick(g);
    const std::vector<std::string> start = {
        "sound dragon.wav", "type ファントムからの使徒が現れた!!", "show box_e.bmp"};
    const int s = at("sound dragon.wav");
    ASSERT_GE(s, 0);
    // Compares three neighbouring log entries, so nothing may come between the sound, the message
    // and the new picture.
    EXPECT_EQ(std::vector<std::string>(log.begin() + s, log.begin() + s + 3), start);
    EXPECT_TRUE(g.w.item_b.visible);
    // The walking and inn buttons have to be gone as soon as the battle starts; otherwise the hero
    // could leave in the middle of it.
    EXPECT_FALSE(g.w.go_b.visible || g.w.back_b.visible || g.w.tochi_b.visible ||
                 g.w.tochi_b2.visible);
}

TEST_F(BattleFixture, TravellerAttacksWhenHisOfferIsCut) {
    g.my.lv = 4;
    // Event 7 with the offer box open is the state being cut. The attack must close both, or the
    // offer would still be there during the battle.
    g.t.pending_event = 7;
    g.w.yes_box.visible = true;
    g.w.yes_box.caption = "SELECT";
    script(kQuietStrokes);
    ken_bClick(g);
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_kind, 106);
    EXPECT_EQ(g.t.enemy_name, "旅人");
    EXPECT_EQ(g.t.enemy_lv, 14);
    EXPECT_EQ(g.t.enemy_hp, 91);
    EXPECT_EQ(g.bak_file, "shop.bmp");
    EXPECT_FALSE(g.w.yes_box.visible);
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_TRUE(logged("sound dragon.wav"));
    EXPECT_EQ(messages(), std::vector<std::string>{"type 旅人が襲いかかってきた!!"});
}

TEST_F(BattleFixture, DevilAttacksWhenHisContractIsCut) {
    g.my.lv = 4;
    g.w.yes_box.visible = true;
    // No pending event is set here: the visible box with this caption is what marks the devil's
    // contract. The next test shows that another caption leads to a plain swing.
    g.w.yes_box.caption = "AKU1";
    script(kQuietStrokes);
    ken_bClick(g);
    EXPECT_EQ(g.t.enemy_kind, 108);
    EXPECT_EQ(g.t.enemy_name, "悪魔");
    EXPECT_EQ(g.t.enemy_lv, 24);
    EXPECT_EQ(g.t.enemy_hp, 175);
    EXPECT_EQ(g.bak_file, "akuma.bmp");
    EXPECT_FALSE(g.w.yes_box.visible);
    EXPECT_EQ(messages(), std::vector<std::string>{"type 悪魔が襲いかかってきた!!"});
}

TEST_F(BattleFixture, OtherOffersOnScreenAreNoDevil) {
    g.w.yes_box.visible = true;
    g.w.yes_box.caption = "SELECT";
    script(kQuietStrokes);
    ken_bClick(g);
    EXPECT_FALSE(g.t.in_battle);
    EXPECT_EQ(log.back(), "caption moji_l 剣をふってみた");
}

TEST_F(BattleFixture, WarriorStaysWaitingForHisAnswer) {
    load_bak(g, "sensi.bmp");
    // Unlike event 7, event 8 survives the swing: the code and the question box both stay, so the
    // player can still answer.
    g.t.pending_event = 8;
    g.w.yes_box.visible = true;
    g.w.yes_box.caption = "BATTLE";
    script(kQuietStrokes);
    ken_bClick(g);
    // The strokes have painted over the scene, so the picture is shown again just before the
    // caption.
    EXPECT_EQ(log[log.size() - 2], "show sensi.bmp");
    EXPECT_EQ(log.back(), "caption moji_l 剣をふってみた");
    EXPECT_EQ(g.t.pending_event, 8);
    EXPECT_TRUE(g.w.yes_box.visible);
}

struct GrowthCase {
    const char* name;
    friend void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }
    i32 skill, roll, after;
    std::vector<std::string> messages;
};

// The roll is R(8): at skill 15 a 0 raises it and a 7 does not. Skills 0 and 10 rise even on 7 and
// 5. The name index is skill div 10, so 9 to 10 moves from name 0 to name 1 and is announced,
// while 15 to 16 is silent. A skill of 250 is cut to 199, the highest value, whose index is 19.
const GrowthCase kGrowth[] = {
    {"RollRaises", 15, 0, 16, {}},
    {"RollFails", 15, 7, 15, {}},
    {"ZeroAlwaysMoves", 0, 7, 1, {}},
    {"RankStepAlwaysMoves", 10, 5, 11, {}},
    {"RankUp", 9, 0, 10, {"type 剣0がLvup!", "push 剣1に進化した!!"}},
    {"LastRank", 189, 0, 190, {"type 剣18がLvup!", "push 剣19に進化した!!"}},
    {"AlmostPerfect", 198, 0, 199, {}},
    {"NeverAbovePerfect", 250, 3, 199, {}},
};

class Growth : public BattleFixture, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(Growth, OfTheSword) {
    const GrowthCase& c = GetParam();
    g.my.sword_skill = c.skill;
    fight(50, 1, 1000);
    // A skill of exactly 199 swings with hearts, which need 18 draws of R(110); others, 250
    // included, use the eight stroke draws.
    script(c.skill == 199 ? std::vector<Draw>(18, Draw{110, 0}) : kQuietStrokes);
    // The 13 on R(16) is a miss, and the growth roll follows all the same: a swing in battle can
    // train the sword without hitting.
    script({{16, 13}, {8, c.roll}});
    script(kEnemyMisses);
    ken_bClick(g);
    EXPECT_EQ(g.my.sword_skill, c.after);
    const std::vector<std::string> before = {"type Miss!"},
                                   answer = {"type 敵50の攻撃", "type Miss!"};
    // The growth messages belong between the hero's miss and the enemy's attack, so growth is
    // settled before the enemy acts.
    EXPECT_EQ(messages(), before + c.messages + answer);
    EXPECT_EQ(g.w.ken_b.caption, g.tables.sword_names[c.after / 10]);
}

INSTANTIATE_TEST_SUITE_P(Skills, Growth, ::testing::ValuesIn(kGrowth),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test

namespace sol::test {
namespace {

TEST_F(BattleFixture, BoxHoldsAnOrdinaryEnemy) {
    // The bound of the kind draw is the distance div 10: 45 m gives R(4) and 5 m gives R(0). The
    // enemy's level is the hero's level div 3, plus the kind, plus 1; kind 7 against level 3 gives
    // 1 + 7 + 1 = 9.
    struct Row {
        i32 distance, roll;
        std::vector<Draw> kind;
        i32 want_kind, lv, hp;
    } rows[] = {
        {5, 2, {{0, 0}}, 0, 2, 9},              // below 10 m the first try is kind 0
        {45, 3, {{4, 3}}, 3, 5, 26},            // lv 3 div 3 + 3 + 1; 15 + 6 + 2 + 3
        {45, 2, {{4, 1}, {100, 7}}, 7, 9, 50},  // an empty name is drawn again from all hundred
    };
    // Blanks kind 1 so that the third row has to reject its first draw and go on to R(100).
    g.tables.enemy_names[1] = "";
    g.my.lv = 3;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.want_kind);
        log.clear();
        // The row before has left a battle running, in which the swing would go on to a blow
        // instead of opening the box.
        g.t.in_battle = false;
        g.my.distance = r.distance;
        g.t.pending_event = 3;
        script(kQuietStrokes);
        script({{12, r.roll}});
        script(r.kind);
        ken_bClick(g);
        EXPECT_EQ(rng.scripted_left(), 0u);
        EXPECT_EQ(drawn(),
                  draw_lines(kQuietStrokes) + draw_lines({{12, r.roll}}) + draw_lines(r.kind));
        EXPECT_TRUE(g.t.in_battle);
        EXPECT_EQ(g.t.enemy_kind, r.want_kind);
        EXPECT_EQ(g.t.enemy_lv, r.lv);
        EXPECT_EQ(g.t.enemy_hp, r.hp);
        EXPECT_EQ(g.t.pending_event, 0);
        EXPECT_TRUE(logged("sound enemy.wav"));
        EXPECT_EQ(messages(), std::vector<std::string>{"type 敵があらわれた!!"});
    }
}

}  // namespace
}  // namespace sol::test
