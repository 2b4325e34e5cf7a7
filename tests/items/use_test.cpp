// Using an item: every kind's sound, draws, flashes, messages and caps, the refusals, the
// list after the last one, and the enemy's answer in a battle.
#include "items/use.h"

#include <algorithm>
#include <functional>

#include "combat/battle_fixture.h"
#include "combat/canvas_fixture.h"
#include "inventory/item_list.h"

namespace sol::test {
namespace {

constexpr int kTried = 30;  // the slot the item under test takes in the small tables

// The hero holds the item under test and has picked it in the box.
template <class Base>
struct ItemTools : Base {
    using Base::g;
    using Base::log;
    // Goes the way a player does: the item is put in the table and the bag, the list is built, the
    // row is selected and its information shown. The caption has to be set before the build,
    // because it says which of the two lists is wanted.
    void hold(i32 kind, i32 value, i32 count = 2) {
        g.tables.item_table[kTried] = {"試し", "", kind, value};
        g.my.item_count[kTried] = count;
        // Kinds up to 99, negative ones included, are looked for in the ordinary list and higher
        // ones in the rare list.
        g.w.list_box.caption = kind <= 99 ? kOrdinaryList : kRareList;
        g.w.list_box.visible = true;
        build_item_list(g);
        const auto& rows = g.w.list_l.rows;
        // If the item is not listed, as with a count of 0, this is one past the last row, so no
        // real row is selected.
        g.w.list_l.selected = int(std::find(rows.begin(), rows.end(), "試し") - rows.begin());
        show_item_info(g);
        // Drops what the preparation logged, so a transcript starts with the click itself.
        log.clear();
    }
    // A level-1 enemy of a kind without skills; its answer is scripted as a miss.
    void enemy() {
        // Inside a template the base depends on Base, so this-> is needed for the name to be
        // found. The enemy starts with 1000 HP, from which the damage checks below count down.
        this->fight(50, 1, 1000);
        // The picture that the attack items show again after their strokes; struck expects it by
        // this name.
        load_bak(g, "e.bmp");
        log.clear();
    }
};

using ItemFixture = ItemTools<BattleFixture>;

// The enemy's answer when it misses: its draws after an item are R(5), R(2), R(31).
const std::vector<Draw> kMiss = {{5, 1}, {2, 0}, {31, 1}};
// What the log holds when kMiss is played; the two must be changed together.
const std::vector<std::string> kMissed = {"type 敵50の攻撃", "draw R(5)=1", "draw R(2)=0",
                                          "draw R(31)=1", "type Miss!"};

// The strokes of an attack item: four points of R(20) y, then R(20) x, all 0 here.
const std::vector<Draw> kStrokes = {{20, 0}, {20, 0}, {20, 0}, {20, 0},
                                    {20, 0}, {20, 0}, {20, 0}, {20, 0}};
// The strokes, then the damage's R(3).
std::vector<Draw> strokes_then(i32 r3) {
    std::vector<Draw> out = kStrokes;
    out.push_back({3, r3});
    return out;
}
// The transcript shared by the attack items up to the damage: the sound, then two draws and a
// pause for each of the four points, the last pause being shorter. The picture returns before the
// enemy flashes, and the damage draw comes after both.
std::vector<std::string> struck(const char* sound) {
    std::vector<std::string> out = {std::string("sound ") + sound};
    for (const char* pause : {"pause 20", "pause 20", "pause 20", "pause 10"}) {
        out.push_back("draw R(20)=0");
        out.push_back("draw R(20)=0");
        out.push_back(pause);
    }
    out.push_back("show e.bmp");
    out.push_back("flash enemy");
    return out;
}

struct UseCase {
    const char* name;
    i32 kind, value;
    // Runs after the common values are set and the enemy is placed, so a case can override either.
    std::function<void(Game&)> state;  // besides a new hero with food 50/100, hp 10/30
    bool battle;                       // an enemy stands there (and misses its answer)
    std::vector<Draw> draws;           // the item's own
    std::vector<std::string> lines;    // the transcript up to the enemy's answer
    // 1 when the item was used up and 2 when it was refused or kept; the test also uses it to
    // decide whether an enemy answers.
    i32 left;                          // of the two held
    // May be null when the transcript and the count left already say everything.
    std::function<void(const Game&)> check;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure, where it
    // would otherwise dump the bytes of the struct.
    friend void PrintTo(const UseCase& c, std::ostream* os) { *os << c.name; }
};

void none(Game&) {}

// The rows run in order of kind, with the refusals and the items that cost a turn before the
// attacks. The order of lines within a transcript matters as much as their text, since draws and
// effects share one log.
const UseCase kUses[] = {
    {"Food",
     0,
     10,
     none,
     false,
     {{3, 1}},
     {"sound taberu.wav", "draw R(3)=1", "flash blue", "type 食料 > 11回復した"},
     1,
     [](const Game& g) {
         // 50 + 10 + 1 from the draw; max HP is checked because only spoilt food may lower it.
         EXPECT_EQ(g.my.food, 61);
         EXPECT_EQ(g.my.max_hp, 30);
     }},
    {"FoodCappedAtItsMaximum",
     0,
     80,
     none,
     false,
     {{3, 2}},
     {"sound taberu.wav", "draw R(3)=2", "flash blue", "type 食料 > 82回復した"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.food, 100); }},
    {"SpoiltFoodGivesItsValueBackAndCostsMaxHp",
     0,
     -5,
     none,
     false,
     {{3, 2}},
     {"sound taberu.wav", "draw R(3)=2", "flash blue", "type 食料 > 7回復した",
      "push お腹を壊して、最大HPが1減った"},
     1,
     [](const Game& g) {
         // The sign is dropped before the draw is added: 5 + 2 = 7, so food goes from 50 to 57.
         // The negative value costs one point of max HP, 30 to 29.
         EXPECT_EQ(g.my.food, 57);
         EXPECT_EQ(g.my.max_hp, 29);
     }},
    {"SpoiltFoodAtMaxHpFive",
     0,
     -5,
     [](Game& g) { g.my.max_hp = g.my.hp = 5; },
     false,
     {{3, 0}},
     {"sound taberu.wav", "draw R(3)=0", "flash blue", "type 食料 > 5回復した",
      "push お腹を壊して、最大HPが1減った"},
     1,
     [](const Game& g) {
         // At 5 the max HP is not lowered, though the message is the same as when it is. The food
         // still rises by 5 + 0.
         EXPECT_EQ(g.my.max_hp, 5);
         EXPECT_EQ(g.my.food, 55);
     }},
    {"Medicine",
     1,
     10,
     none,
     false,
     {{3, 0}},
     {"sound drug.wav", "draw R(3)=0", "flash blue", "type Hp > 10回復した"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.hp, 20); }},
    {"MedicineCappedAtMaxHp",
     1,
     25,
     none,
     false,
     {{3, 2}},
     {"sound drug.wav", "draw R(3)=2", "flash blue", "type Hp > 27回復した"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.hp, 30); }},
    {"BitterMedicine",
     1,
     -6,
     none,
     false,
     {{3, 1}},
     {"sound drug.wav", "draw R(3)=1", "flash blue", "type Hp > 7回復した",
      "push お腹を壊して、最大HPが1減った"},
     1,
     [](const Game& g) {
         // The same rule as for spoilt food: 6 + 1 = 7 on 10 HP gives 17, and max HP falls by one.
         EXPECT_EQ(g.my.hp, 17);
         EXPECT_EQ(g.my.max_hp, 29);
     }},
    {"MpMedicineFlashesBeforeItsDraw",
     2,
     3,
     [](Game& g) {
         // A new hero's max MP is only 2, so it is raised to leave room for the whole gain: 1 + 3
         // + 2 = 6.
         g.my.max_mp = 20;
         g.my.mp = 1;
     },
     false,
     {{3, 2}},
     {"sound drug.wav", "flash #EE81FE", "draw R(3)=2", "type Mp > 5回復した"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.mp, 6); }},
    {"Cure",
     3,
     0,
     [](Game& g) {
         // The seal goes together with the two disabled buttons, so the cure has to undo all
         // three.
         g.my.seal = 1;
         g.w.magic_b.enabled = g.w.hatena_b.enabled = false;
     },
     false,
     {},
     {"sound drug.wav", "flash blue", "type ステータス異常を解除した"},
     1,
     [](const Game& g) {
         // Clearing the seal alone would leave the player unable to press either button, so both
         // are checked.
         EXPECT_EQ(g.my.seal, 0);
         EXPECT_TRUE(g.w.magic_b.enabled);
         EXPECT_TRUE(g.w.hatena_b.enabled);
     }},
    {"SeedOnAField",
     4,
     0,
     [](Game& g) { g.my.land[7] = 50; },
     false,
     {},
     {"sound key.wav", "type 畑に芽が出た"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.land[7], 51); }},
    {"SeedOnSprouts",
     4,
     0,
     [](Game& g) { g.my.land[7] = 51; },
     false,
     {},
     {"sound key.wav", "type 種はここでは枯れてしまった・・・"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.land[7], 51); }},
    {"SeedOnLawlessLand",
     4,
     0,
     none,
     false,
     {},
     {"sound key.wav", "type 種はここでは枯れてしまった・・・"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.land[7], 0); }},
    {"SeedOnASwamp",
     4,
     0,
     [](Game& g) { g.my.land[7] = 20; },
     false,
     {},
     {"sound key.wav", "type 種はここでは枯れてしまった・・・"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.land[7], 20); }},
    {"WaterOnSproutsBringsTheHarvest",
     5,
     0,
     [](Game& g) { g.my.land[7] = 51; },
     false,
     {{512, 0}, {512, 11}, {512, 200}, {512, 4}},  // 品0, 品100 and an empty slot do not grow
     {"sound key.wav", "draw R(512)=0", "draw R(512)=11", "draw R(512)=200", "draw R(512)=4",
      "type なんと【品11】を収穫した"},
     1,
     [](const Game& g) {
         // The draw is a table slot and not the number in the item's name: slot 4 holds 品11. Slots
         // that cannot grow are drawn again, which takes four draws here, and the sprouts at 51 go
         // back to a bare field at 50.
         EXPECT_EQ(g.my.land[7], 50);
         EXPECT_EQ(g.my.item_count[4], 1);
     }},
    {"HarvestKeepsTheCapOf99",
     5,
     0,
     [](Game& g) {
         // Slot 6 is already full, so the harvest is announced and the field is used up while the
         // count stays at 99.
         g.my.land[7] = 51;
         g.my.item_count[6] = 99;
     },
     false,
     {{512, 6}},
     {"sound key.wav", "draw R(512)=6", "type なんと【品15】を収穫した"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.item_count[6], 99); }},
    {"WaterOnABareField",
     5,
     0,
     [](Game& g) { g.my.land[7] = 50; },
     false,
     {},
     {"sound key.wav", "type 水を巻いたが意味がなかった・・・"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.land[7], 50); }},
    {"WaterOnAnInn",
     5,
     0,
     [](Game& g) { g.my.land[7] = 3; },
     false,
     {},
     {"sound key.wav", "type 水を巻いたが意味がなかった・・・"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.land[7], 3); }},
    {"Experience",
     6,
     20,
     none,
     false,
     {},
     {"sound drug.wav", "type 経験値が20上がった"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.exp, 20); }},
    {"WayBack",
     7,
     5,
     none,
     false,
     {},
     {"sound lv.wav", "type 5m戻ってしまった"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.distance, 2); }},
    {"WayBackPastTheStartStopsAtOne",
     7,
     30,
     [](Game& g) { g.my.distance = 12; },
     false,
     {},
     {"sound lv.wav", "type 30m戻ってしまった"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.distance, 1); }},
    {"WayBackRefusedInBattle",
     7,
     5,
     none,
     true,
     {},
     {"caption moji_l 今は使用不可能", "sound miss.wav"},
     2,
     [](const Game& g) { EXPECT_EQ(g.my.distance, 7); }},
    {"WayBackRefusedWithAnEventWaiting",
     7,
     5,
     [](Game& g) { g.t.pending_event = 6; },
     false,
     {},
     {"caption moji_l 今は使用不可能", "sound miss.wav"},
     2,
     [](const Game& g) { EXPECT_EQ(g.my.distance, 7); }},
    {"MaxHp",
     10,
     3,
     none,
     false,
     {},
     {"sound key.wav", "type 最大Hpが3上がった"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.max_hp, 33); }},
    {"MaxMp",
     11,
     3,
     none,
     false,
     {},
     {"sound key.wav", "type 最大Mpが3上がった"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.max_mp, 5); }},
    {"Strength",
     12,
     3,
     none,
     false,
     {},
     {"sound key.wav", "type 攻撃力が3上がった"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.str, 3); }},
    {"Defence",
     13,
     3,
     none,
     false,
     {},
     {"sound key.wav", "type 防御力が3上がった"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.vit, 3); }},
    {"Gold",
     14,
     300,
     none,
     false,
     {},
     {"sound key.wav", "type お金が300増えた"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.gold, 300); }},
    {"Stones",
     15,
     3,
     none,
     false,
     {},
     {"sound key.wav", "type 転生石が3個増えた"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.stones, 3); }},
    {"Point",
     16,
     50,
     none,
     false,
     {},
     {"sound key.wav", "type Pointが50点増えた"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.point, 50); }},
    {"FoodMax",
     17,
     10,
     none,
     false,
     {},
     {"sound key.wav", "type 食料の最大値が10増えた"},
     1,
     [](const Game& g) { EXPECT_EQ(g.my.food_max, 110); }},
    {"KindEightDoesNothingAndIsUsedUp", 8, 3, none, false, {}, {}, 1, nullptr},
    {"NegativeKindDoesNothingAndIsUsedUp", -4, 3, none, false, {}, {}, 1, nullptr},
    {"BattleItemOutOfBattle",
     51,
     0,
     none,
     false,
     {},
     {"caption moji_l 戦闘中のみ使用可能。"},
     2,
     nullptr},
    // the battle-item test comes before the offer's
    {"BattleItemOutOfBattleWithAnOfferWaiting",
     51,
     0,
     [](Game& g) { g.w.yes_box.visible = true; },
     false,
     {},
     {"caption moji_l 戦闘中のみ使用可能。"},
     2,
     nullptr},
    {"RareItemIsKept",
     150,
     0,
     none,
     false,
     {},
     {"sound miss.wav", "caption moji_l なにも起こらない。"},
     2,
     nullptr},
    {"MadItemIsKept",
     400,
     0,
     none,
     false,
     {},
     {"sound miss.wav", "caption moji_l なにも起こらない。"},
     2,
     nullptr},
    {"PastTheMadItemsNothingAtAll", 401, 0, none, false, {}, {}, 2, nullptr},
    {"RareItemInBattleCostsTheTurn",
     150,
     0,
     none,
     true,
     {},
     {"sound miss.wav", "caption moji_l なにも起こらない。"},
     2,
     nullptr},
    {"KindFiftyFiveInBattleIsUsedUpAndCostsTheTurn", 55, 9, none, true, {}, {}, 1, nullptr},
    {"FoodInBattleCostsTheTurn",
     0,
     10,
     none,
     true,
     {{3, 0}},
     {"sound taberu.wav", "draw R(3)=0", "flash blue", "type 食料 > 10回復した"},
     1,
     nullptr},
    // lv 1, str 0, sword 0: R(3) + 2 + 0 + 0 + 2
    {"Strike", 51, 0, none, true, strokes_then(1),
     struck("sword3.wav") + std::vector<std::string>{"draw R(3)=1", "type 5ダメージHit!"}, 1,
     [](const Game& g) { EXPECT_EQ(g.t.enemy_hp, 995); }},
    {"StrikeWithStrengthSwordAndBrain", 51, 0,
     [](Game& g) {
         // Each part adds its own share: 2 from the draw, 8 for level 4, 3 for strength, 2 for a
         // sword skill of 25 and the constant 2, 17 in all.
         g.my.lv = 4;
         g.my.str = 3;
         g.my.sword_skill = 25;
         g.t.brain = 1;
     },
     true, strokes_then(2),
     struck("sword3.wav") + std::vector<std::string>{"draw R(3)=2", "type 25ダメージHit!"}, 1,
     [](const Game& g) {
         // 17 x 3 = 51, halved to 25 with the remainder dropped, so the multiplication has to come
         // before the division.
         EXPECT_EQ(g.t.enemy_hp, 975);  // (2 + 8 + 3 + 2 + 2) x 3 div 2
         EXPECT_EQ(g.t.brain, 1);
     }},
    {"Drain", 52, 0, [](Game& g) { g.my.lv = 5; }, true, strokes_then(0),
     struck("sword4.wav") +
         std::vector<std::string>{"draw R(3)=0", "type 7ダメージHit!", "push 7吸い取った!"},
     1,
     [](const Game& g) {
         // The whole damage comes back as HP: 1000 - 7 = 993 for the enemy and 10 + 7 = 17 for the
         // hero, below the maximum of 30.
         EXPECT_EQ(g.t.enemy_hp, 993);
         EXPECT_EQ(g.my.hp, 17);
     }},
    // lv 10, str 0, sword 0: R(3) + 30 + 4, half of it back on the hero
    {"CursedStrikeLow", 53, 0,
     [](Game& g) {
         // The usual 10 HP would not survive the 17 that come back, and the hero's death would add
         // lines of its own to the transcript.
         g.my.lv = 10;
         g.my.max_hp = g.my.hp = 40;
     },
     true, strokes_then(0),
     struck("sword5.wav") + std::vector<std::string>{"draw R(3)=0", "type 34ダメージHit!",
                                                     "flash red",
                                                     "push 呪いによって17ダメージを受けた"},
     1,
     [](const Game& g) {
         // The hero takes half of the 34 dealt: 40 - 17 = 23.
         EXPECT_EQ(g.t.enemy_hp, 966);
         EXPECT_EQ(g.my.hp, 23);
     }},
    {"CursedStrikeHigh", 53, 0,
     [](Game& g) {
         // Same hero as in the low case, so only the draw makes the difference.
         g.my.lv = 10;
         g.my.max_hp = g.my.hp = 40;
     },
     true, strokes_then(2),
     struck("sword5.wav") + std::vector<std::string>{"draw R(3)=2", "type 36ダメージHit!",
                                                     "flash red",
                                                     "push 呪いによって18ダメージを受けた"},
     1,
     [](const Game& g) {
         // Two more damage than the low case costs the hero one more HP: 36 div 2 = 18, and 40 -
         // 18 = 22.
         EXPECT_EQ(g.t.enemy_hp, 964);
         EXPECT_EQ(g.my.hp, 22);
     }},
    {"FixedStrike", 54, 20, none, true, kStrokes,
     struck("sword5.wav") + std::vector<std::string>{"type 20ダメージHit!", "flash red"}, 1,
     [](const Game& g) { EXPECT_EQ(g.t.enemy_hp, 980); }},
    {"FixedStrikeScorchedBrain", 54, 20, [](Game& g) { g.t.brain = 2; }, true, kStrokes,
     struck("sword5.wav") + std::vector<std::string>{"type 40ダメージHit!", "flash red"}, 1,
     [](const Game& g) { EXPECT_EQ(g.t.enemy_hp, 960); }},
};

class Use : public ItemFixture, public ::testing::WithParamInterface<UseCase> {};

// Runs one row from set-up to click and compares the entire log, so a missing, extra or misplaced
// draw, sound or message fails it.
TEST_P(Use, Effect) {
    const UseCase& c = GetParam();
    // The land under the hero is looked up by distance, which is why the field cases set land[7].
    // It is also where the ways back start: 7 - 5 = 2.
    g.my.distance = 7;
    g.my.max_hp = 30;
    g.my.hp = 10;
    g.my.food = 50;
    // The enemy comes before the case's own state, so that values such as brain are set on a
    // battle already under way.
    if (c.battle) enemy();
    c.state(g);
    // Comes last of the preparation because it clears the log, taking with it anything the steps
    // above wrote.
    hold(c.kind, c.value);
    script(c.draws);
    // the enemy answers every item that took effect: one used up, or a kept rare one
    const bool answers = c.battle && (c.left < 2 || c.kind >= 100);
    // Queued behind the item's own draws, so the enemy's answer gets these only if the item took
    // exactly its share.
    if (answers) script(kMiss);
    Button30Click(g);
    // A draw left over means that the item or the enemy drew fewer times than expected.
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(log, answers ? c.lines + kMissed : c.lines);
    // Checked apart from the log because a use and a refusal differ in the count even where
    // neither logs a line.
    EXPECT_EQ(g.my.item_count[kTried], c.left);
    if (c.check) c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Use, ::testing::ValuesIn(kUses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemFixture, NothingHeldDoesNothing) {
    hold(0, 10, 0);
    // With none held there is no row to pick, so the pick is set by hand to bring the click as far
    // as the count.
    g.t.selected_item = kTried;
    Button30Click(g);
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemFixture, AnOfferWaitingRefusesEveryItem) {
    hold(0, 10);
    // A visible yes box is what marks an offer as waiting. Food would otherwise work here, so the
    // refusal comes from the box alone.
    g.w.yes_box.visible = true;
    Button30Click(g);
    EXPECT_EQ(log, (std::vector<std::string>{"caption moji_l 今は使用不可能", "sound miss.wav"}));
    EXPECT_EQ(g.my.item_count[kTried], 2);
}

TEST_F(ItemFixture, TheCountShowsAtOnceAfterAUse) {
    // Three held, so that one use leaves two and the row has a reason to stay in the list, still
    // selected.
    hold(6, 1, 3);
    Button30Click(g);
    EXPECT_EQ(g.w.about_l.caption, "◆2個\r◆通常ITEM");
    EXPECT_EQ(g.w.list_l.rows, std::vector<std::string>{"試し"});
    EXPECT_EQ(g.w.list_l.selected, 0);
}

TEST_F(ItemFixture, TheLastOneLeavesTheList) {
    // A second item stays listed, so the test can tell the removal of one row from the clearing of
    // the whole list.
    g.my.item_count[0] = 1;
    hold(6, 1, 1);
    ASSERT_EQ(g.w.list_l.rows, (std::vector<std::string>{"品0", "試し"}));
    Button30Click(g);
    EXPECT_EQ(g.my.item_count[kTried], 0);
    EXPECT_EQ(g.w.list_l.rows, std::vector<std::string>{"品0"});
    // The selection is dropped and not moved to the neighbour, so another click cannot use up an
    // item the player did not choose.
    EXPECT_EQ(g.w.list_l.selected, -1);
    EXPECT_EQ(g.w.about_l.caption, "");
    // The remembered item outlives its row, so what stops the next click is the count of 0 and not
    // a missing pick.
    EXPECT_EQ(g.t.selected_item, kTried);
    log.clear();
    Button30Click(g);  // the pick stays on what is no longer held
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemFixture, ABlowThatWinsLeavesTheEnemyNoAnswer) {
    enemy();
    // Exactly the fixed damage of kind 54, so the blow brings the enemy to 0 and no further.
    g.t.enemy_hp = 20;
    hold(54, 20);
    // Only the strokes are scripted: this kind has no damage draw, and a beaten enemy should need
    // none for an answer.
    script(kStrokes);
    Button30Click(g);
    EXPECT_FALSE(g.t.in_battle);
    // A position of -1 means the line is not in the log, so the enemy did not get to attack.
    EXPECT_EQ(at("type 敵50の攻撃"), -1);
    EXPECT_NE(at("type 20ダメージHit!"), -1);
}

TEST_F(ItemFixture, TheCurseThatKillsTheHeroComesAfterTheEnemysAnswer) {
    enemy();
    g.my.lv = 10;  // 34 damage, 17 back on a hero of 10 HP
    hold(53, 0);
    // Queued in the order of use: the strokes, the damage draw, then the enemy's answer, which is
    // still played although the curse has already taken more HP than the hero has.
    script(kStrokes);
    script({{3, 0}});
    script(kMiss);
    Button30Click(g);
    // Compares positions in the log: the enemy's miss has to stand before the sound of the hero's
    // death.
    EXPECT_LT(at("type Miss!"), at("sound die.wav"));
    EXPECT_NE(at("sound die.wav"), -1);
    // The hero's death has to end the battle too, with the enemy still alive.
    EXPECT_FALSE(g.t.in_battle);
}

// The strokes across the enemy: the item's pen, y drawn before x at every point.
struct StrokeCase {
    i32 kind;
    const char* pen;
};
class Strokes : public ItemTools<CanvasFixture>,
                public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(Strokes, PenAndPoints) {
    enemy();
    hold(GetParam().kind, 5);
    // Eight different values, so that swapping x and y or reusing a draw would move a point. The
    // first pair is y = 1 and x = 2, which turns the corner 10,10 into 12,11; the second pair, 3
    // and 4, turns 50,50 into 54,53.
    script({{20, 1}, {20, 2}, {20, 3}, {20, 4}, {20, 5}, {20, 6}, {20, 7}, {20, 8}, {3, 0}});
    script(kMiss);
    // Drops what was painted while the enemy and the list were set up, so the item's brush is the
    // first operation.
    canvas.ops.clear();
    Button30Click(g);
    // Only the strokes and the picture copied back over them are compared, 13 operations; what is
    // painted after that, such as the enemy's answer, is left out.
    const std::vector<std::string> head(canvas.ops.begin(), canvas.ops.begin() + 13);
    const std::vector<std::string> want = {
        "brush cg #000000", std::string("pen cg ") + GetParam().pen + " 3",
        "move cg 10,10",    "line cg 12,11",
        "repaint",          "line cg 54,53",
        "repaint",          "line cg 96,95",
        "repaint",          "line cg 128,127",
        "repaint",          "copy cg (0,0)-(120,120) <- bak (0,0)-(10,10)",
        "repaint",
    };
    EXPECT_EQ(head, want);
}

// The pen's colour is all that differs between the four items; its width of 3 and the points are
// the same.
INSTANTIATE_TEST_SUITE_P(Items, Strokes,
                         ::testing::Values(StrokeCase{51, "#8000FF"}, StrokeCase{52, "#FF0080"},
                                           StrokeCase{53, "#0000FF"}, StrokeCase{54, "#FFFFFF"}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

}  // namespace
}  // namespace sol::test
