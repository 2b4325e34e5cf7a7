// The answers of the yes/no box: the devil's contracts, the warrior's challenge and the
// traveller's sale.
#include "character/offers.h"

#include <string>
#include <vector>

#include "core/captions.h"
#include "fixture.h"

namespace sol::test {
namespace {

using Lines = std::vector<std::string>;

// Each test puts an offer up by hand with offer() and then calls the click handler itself:
// Button32Click takes the offer and Button33Click turns it down. A devil's contract leaves
// pending_event at 0, so the box's caption is the only place the contract's number reaches the
// handler. The warrior comes with event 8 and the traveller with event 7.
struct Offers : GameFixture {
    void offer(std::string caption, i32 pending = 0) {
        g.w.yes_box.visible = true;
        g.w.yes_box.caption = std::move(caption);
        g.t.pending_event = pending;
    }
};

// ---- the devil's contracts --------------------------------------------------------------

struct Hero {
    // The hero's values a contract can give or take. The rows fill them by position, so a new
    // field has to go in at the same place in each row and in both lists of the test body.
    i32 str, gold, lv, max_hp, max_mp, point, food_max;
    bool operator==(const Hero&) const = default;
};

struct ContractRow {
    const char* name;
    i32 number;
    // The whole set is compared afterwards, so a row also proves that the contract left the hero's
    // other listed values alone.
    Hero before, after;
    // Only the lines between the dark flash and the final clear; the test adds the rest, which are
    // the same for each contract.
    Lines messages;
};

struct OfferContracts : Offers, ::testing::WithParamInterface<ContractRow> {};

TEST_P(OfferContracts, GiveTakeAndSpendTheCastle) {
    const ContractRow& r = GetParam();
    Tmy& m = g.my;
    m.distance = 77;
    m.land[77] = 31;
    m.str = r.before.str, m.gold = r.before.gold, m.lv = r.before.lv;
    m.max_hp = r.before.max_hp, m.max_mp = r.before.max_mp, m.point = r.before.point;
    m.food_max = r.before.food_max;
    // HP and MP start full, so a contract that lowers a maximum leaves them above it. With max HP
    // cut from 40 to 20, HP must still read 40 right after the click.
    m.hp = m.max_hp;
    m.mp = m.max_mp;
    offer(devil_offer(r.number));
    Button32Click(g);

    EXPECT_EQ((Hero{m.str, m.gold, m.lv, m.max_hp, m.max_mp, m.point, m.food_max}), r.after);
    EXPECT_EQ(m.hp, r.before.max_hp);  // the refresh trims HP and MP later
    EXPECT_EQ(m.mp, r.before.max_mp);
    // The castle's tile drops from 31 to 30 once the contract is taken, so the same castle cannot
    // offer again.
    EXPECT_EQ(m.land[77], 30);
    EXPECT_FALSE(g.w.yes_box.visible);
    Lines want = {"sound vadok.wav", "flash dark"};
    want.insert(want.end(), r.messages.begin(), r.messages.end());
    want.push_back("clear");
    EXPECT_EQ(log, want);
}

// The rows sit on the limits. Half of 10 HP would be 5 but stops at 7, while 40 gives 20. Level 9
// halves to 4, rounded down, and level 1 stays 1 instead of falling to 0. Three HP off 12 leaves
// 9, but off 8 it stops at 7 and not 5. The message names the full loss even where the limit
// softened it.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferContracts,
    ::testing::Values(ContractRow{"StrengthForHalfTheHpNotBelowSeven",
                                  1,
                                  {0, 0, 5, 10, 4, 0, 100},
                                  {10, 0, 5, 7, 4, 0, 100},
                                  {"type 攻撃力が10上がった", "push 最大HPが半減した"}},
                      ContractRow{"StrengthForHalfOfForty",
                                  1,
                                  {3, 0, 5, 40, 4, 0, 100},
                                  {13, 0, 5, 20, 4, 0, 100},
                                  {"type 攻撃力が10上がった", "push 最大HPが半減した"}},
                      ContractRow{"MoneyForHalfTheLevelAtOne",
                                  2,
                                  {0, 5, 1, 10, 4, 0, 100},
                                  {0, 10005, 1, 10, 4, 0, 100},
                                  {"type お金10000円手に入れた"}},
                      ContractRow{"MoneyForHalfOfNine",
                                  2,
                                  {0, 0, 9, 10, 4, 0, 100},
                                  {0, 10000, 4, 10, 4, 0, 100},
                                  {"type お金10000円手に入れた"}},
                      ContractRow{"HpForTheMagic",
                                  3,
                                  {0, 0, 5, 10, 8, 0, 100},
                                  {0, 0, 5, 20, 1, 0, 100},
                                  {"type 最大HPが10上がった", "push 最大MPが1になった"}},
                      ContractRow{"PointsForTheLevel",
                                  4,
                                  {0, 0, 30, 10, 4, 7, 100},
                                  {0, 0, 1, 10, 4, 1007, 100},
                                  {"type Point > +1000", "push LVが1になった"}},
                      ContractRow{"FoodForThreeHp",
                                  5,
                                  {0, 0, 5, 12, 4, 0, 100},
                                  {0, 0, 5, 9, 4, 0, 105},
                                  {"type 食料最大値 +5", "push 最大HPが3減った"}},
                      ContractRow{"FoodForThreeHpNotBelowSeven",
                                  5,
                                  {0, 0, 5, 8, 4, 0, 100},
                                  {0, 0, 5, 7, 4, 0, 105},
                                  {"type 食料最大値 +5", "push 最大HPが3減った"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offers, RefusingTheDevilSpendsTheCastleAsWell) {
    g.my.distance = 77;
    g.my.land[77] = 31;
    offer(devil_offer(2));
    // Contract 2 would change gold and level, so those are the two values compared with this copy
    // to show that a refusal trades nothing.
    const Tmy before = g.my;
    Button33Click(g);
    EXPECT_EQ(log, (Lines{"sound miss.wav", "clear", "caption moji_l 悪魔は去って行った...."}));
    EXPECT_EQ(g.my.land[77], 30);
    EXPECT_EQ(g.my.lv, before.lv);
    EXPECT_EQ(g.my.gold, before.gold);
    EXPECT_FALSE(g.w.yes_box.visible);
}

// ---- the warrior ------------------------------------------------------------------------

TEST_F(Offers, AGradeNineWarriorAtLevelTenIsLevelNineteen) {
    // The hero's level 10 and the grade 9 add up to the 19 expected below.
    g.my.lv = 10;
    g.t.offer_grade = 9;
    offer(std::string(kWarriorOffer), 8);
    Button32Click(g);
    // The log is compared whole, so a random draw on the way into the fight would fail the test
    // too.
    EXPECT_EQ(log, (Lines{"sound key.wav", "type 戦士が襲いかかってきた!!", "show sensi.bmp"}));
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_kind, 109);
    EXPECT_EQ(g.t.enemy_name, "戦士");
    EXPECT_EQ(g.t.enemy_lv, 19);
    EXPECT_EQ(g.t.enemy_hp, 121);
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_FALSE(g.w.yes_box.visible);
    // The fight swaps the controls: the item button appears and the walking and land buttons go,
    // so the hero cannot walk off in mid-battle.
    EXPECT_TRUE(g.w.item_b.visible);
    EXPECT_FALSE(g.w.go_b.visible || g.w.back_b.visible || g.w.tochi_b.visible ||
                 g.w.tochi_b2.visible);
}

TEST_F(Offers, TheWarriorRefusedLaughsAndGoes) {
    offer(std::string(kWarriorOffer), 8);
    Button33Click(g);
    EXPECT_EQ(log, (Lines{"sound miss.wav", "clear",
                          "caption moji_l 戦士はあざ笑いながら去って行った...."}));
    // The event must be cleared along with the box, or the refused challenge would still be
    // pending.
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_FALSE(g.w.yes_box.visible);
    EXPECT_FALSE(g.t.in_battle);
}

// ---- the traveller ----------------------------------------------------------------------

struct SaleRow {
    const char* name;
    i32 gold, held;
    i32 gold_after, held_after;
    // Tells which set of lines and which box state to expect, as a refused sale differs in more
    // than the numbers.
    bool sold;
};

struct OfferSales : Offers, ::testing::WithParamInterface<SaleRow> {};

TEST_P(OfferSales, PayOrRefuse) {
    const SaleRow& r = GetParam();
    g.my.gold = r.gold;
    // The item costs 1000 here, as the rows show: 1000 gold falls to 0 and 2500 to 1500.
    g.t.offer_item = 3;  // "品10"
    g.my.item_count[3] = r.held;
    offer(std::string(kTravellerOffer), 7);
    Button32Click(g);
    EXPECT_EQ(g.my.gold, r.gold_after);
    EXPECT_EQ(g.my.item_count[3], r.held_after);
    if (r.sold) {
        EXPECT_EQ(log, (Lines{"clear", "sound katan.wav", "type 品10を買った"}));
        EXPECT_EQ(g.t.pending_event, 0);
        EXPECT_FALSE(g.w.yes_box.visible);
    } else {
        EXPECT_EQ(log, (Lines{"sound miss.wav", "caption moji_l お金がたりないよ"}));
        // Too little money does not end the offer. The event and the box both stay, so the player
        // can still answer no.
        EXPECT_EQ(g.t.pending_event, 7);
        EXPECT_TRUE(g.w.yes_box.visible);
    }
}

// The first and last rows stand on either side of the price: 1000 buys and 999 does not. The
// middle row shows the cap on a count: with 99 held the sale goes through and is paid for, but the
// count stays 99.
INSTANTIATE_TEST_SUITE_P(Offers, OfferSales,
                         ::testing::Values(SaleRow{"ExactlyTheMoney", 1000, 0, 0, 1, true},
                                           SaleRow{"NinetyNineStayNinetyNine", 2500, 99, 1500, 99,
                                                   true},
                                           SaleRow{"OneShort", 999, 4, 999, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a damaged state can stake an item off the table: the sale touches no count outside it.
TEST_F(Offers, AnOfferOffTheItemTableTouchesNoCount) {
    // One index below the table and two beyond it. Gold and the offer are set again in each round,
    // because the sale before spent the one and closed the other.
    for (i32 item : {-1, 513, 100000}) {
        g.my.gold = 1000;
        g.t.offer_item = item;
        const auto counts = g.my.item_count;
        offer(std::string(kTravellerOffer), 7);
        log.clear();
        Button32Click(g);
        // The item has no name to show, so the message holds only the words after it.
        EXPECT_EQ(log, (Lines{"clear", "sound katan.wav", "type を買った"})) << item;
        EXPECT_EQ(g.my.item_count, counts) << item;
        // The price is still taken in full, though no count goes up.
        EXPECT_EQ(g.my.gold, 0) << item;
    }
}

TEST_F(Offers, TheTravellerRefusedGoes) {
    offer(std::string(kTravellerOffer), 7);
    Button33Click(g);
    // The order differs from the other two refusals: here the caption comes before the clear and
    // the sound comes last. The exact comparison keeps it that way.
    EXPECT_EQ(log, (Lines{"caption moji_l 旅人は去って行った....", "clear", "sound miss.wav"}));
    EXPECT_EQ(g.t.pending_event, 0);
    EXPECT_FALSE(g.w.yes_box.visible);
}

}  // namespace
}  // namespace sol::test
