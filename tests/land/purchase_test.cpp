// Buying the plot under the hero: the price, the question, and what the ground holds.
#include <string>
#include <vector>

#include "land/land.h"
#include "land_fixture.h"

namespace sol::test {
namespace {

std::string bought(i32 d) {
    return "type " + std::to_string(d) +
           "ｍ地点の土地を買った。\\r(次回よりここで宿を取ったりできるようになりました。)";
}
const std::string kBuy = "sound buy.wav";
// The stone brings 3 points on top of the 3 that a bought inn gives without a message, so an inn
// with a stone ends at 6 points and one without at 3.
const std::string kStone = "type なんと、地面の下から転生石を1コ発見した!!\\rPoint > +3";
const std::string kTemple = "type なんと、この土地から神殿を発見した。\\rPoint > +10";
const std::string kSwamp = "type なんと、この土地は沼だった。\\rPoint > +5";
const std::string kField = "type なんと、この土地は畑だった。\\rPoint > +5";
const std::string kGrave = "type なんと、この土地は墓地だった。\\rPoint > +30";
// The order matters, since the whole transcript is compared: a refused purchase writes its message
// before the sound.
const std::vector<std::string> kShort = {"caption moji_l お金が足りません", "sound but.wav"};

struct BuyCase {
    const char* name;
    friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }
    struct {
        i32 distance, job, gold;
        bool answer;
    } in;
    struct {
        i32 code, gold, point, stones;
    } out;
    std::vector<std::string> seen;  // after the key sound and the question
};

// Finds cost nothing, but the price must still be in hand: the graveyard at 129 leaves 388 of 388
// yen and is refused with 387. An ordinary plot at 22 costs 3 * 22 + 1 = 67. Where distances
// overlap the temple wins: 297 is a multiple of both 27 and 11 but holds no stone, and 459 is both
// 27 * 17 and 51 * 9 but is no swamp.
const BuyCase kBuys[] = {
    {"TempleAt27IsFreeWithExactly82", {27, 0, 82, true}, {10, 82, 10, 0}, {kBuy, kTemple}},
    {"InnAt22CostsExactly67", {22, 0, 67, true}, {1, 0, 6, 1}, {kBuy, bought(22), kStone}},
    {"HalfPriceJobPays34At22", {22, 18, 34, true}, {1, 0, 6, 1}, {kBuy, bought(22), kStone}},
    {"OneYenShortAt22", {22, 0, 66, true}, {0, 66, 0, 0}, kShort},
    {"HalfPriceJobOneYenShort", {22, 18, 33, true}, {0, 33, 0, 0}, kShort},
    {"AnsweredNo", {22, 0, 1000, false}, {0, 1000, 0, 0}, {"sound but.wav"}},
    {"NoDiscountForOtherJobs", {23, 17, 70, true}, {1, 0, 3, 0}, {kBuy, bought(23)}},
    {"TempleAt297HoldsNoStone", {297, 0, 892, true}, {10, 892, 10, 0}, {kBuy, kTemple}},
    {"TempleAt459NotSwamp", {459, 0, 1378, true}, {10, 1378, 10, 0}, {kBuy, kTemple}},
    {"SwampAt51", {51, 0, 154, true}, {20, 154, 5, 0}, {kBuy, kSwamp}},
    {"FieldAt91", {91, 0, 274, true}, {50, 274, 5, 0}, {kBuy, kField}},
    {"GraveyardAt129", {129, 0, 388, true}, {30, 388, 30, 0}, {kBuy, kGrave}},
    {"FindsNeedThePriceInHand", {129, 0, 387, true}, {0, 387, 0, 0}, kShort},
    {"StoneAt495", {495, 0, 1500, true}, {1, 14, 6, 1}, {kBuy, bought(495), kStone}},
};

struct Buy : LandFixture, ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buy, PriceQuestionAndFind) {
    const auto& [name, in, out, messages] = GetParam();
    g.my.job = in.job;
    g.my.gold = in.gold;
    // Job and gold go in first, because stand_at refreshes the panel from them and then empties
    // the transcript, leaving only what the click logs.
    stand_at(in.distance, 0);
    screen.answers.push_back(in.answer);
    tochi_bClick(g);
    // The halving is an integer division and the extra yen comes after it: for job 18 at 22 m, 67
    // / 2 is 33 and the price 34. The question names this price even when the purchase then fails.
    const i32 price = in.job == 18 ? (3 * in.distance + 1) / 2 + 1 : 3 * in.distance + 1;
    std::vector<std::string> want = {
        "sound key.wav", "confirm " + std::to_string(in.distance) +
                             "ｍ地点です。ここの土地を買いますか？\\r" + std::to_string(price) +
                             "円 -> " + (in.answer ? "yes" : "no")};
    want.insert(want.end(), messages.begin(), messages.end());
    EXPECT_EQ(seen(), want);
    EXPECT_EQ(g.my.land[in.distance], out.code);
    EXPECT_EQ(g.my.gold, out.gold);
    EXPECT_EQ(g.my.point, out.point);
    EXPECT_EQ(g.my.stones, out.stones);
    EXPECT_EQ(g.w.tochi_b2.visible, out.code != 0);  // shown at once, even over a field
}

INSTANTIATE_TEST_SUITE_P(Land, Buy, ::testing::ValuesIn(kBuys),
                         [](const auto& i) { return std::string(i.param.name); });

// Every plot of the road, bought by a rich hero: the discoveries and the stones by distance.
TEST_F(LandFixture, WhatTheRoadHolds) {
    std::vector<i32> temples, swamps, fields, graves, stones;
    for (i32 d = 1; d <= 500; ++d) {
        // Refilled for every plot, since the inns use the money up; the dearest plot, at 500,
        // costs 1501. No answer is queued, and an unscripted question counts as yes.
        g.my.gold = 100000;
        // Stones pile up across the loop, so a find shows only as a rise over this count.
        const i32 before = g.my.stones;
        stand_at(d, 0);
        tochi_bClick(g);
        const i32 code = g.my.land[d];
        if (code == 10) temples.push_back(d);
        if (code == 20) swamps.push_back(d);
        if (code == 50) fields.push_back(d);
        if (code == 30) graves.push_back(d);
        if (g.my.stones > before) stones.push_back(d);
        ASSERT_TRUE(code == 1 || code == 10 || code == 20 || code == 50 || code == 30) << d;
    }
    EXPECT_EQ(temples, (std::vector<i32>{27, 54, 81, 108, 135, 162, 189, 216, 243, 270, 297, 324,
                                         351, 378, 405, 432, 459, 486}));
    // 51 * 9 = 459 is absent because it is a temple already.
    EXPECT_EQ(swamps, (std::vector<i32>{51, 102, 153, 204, 255, 306, 357, 408}));
    EXPECT_EQ(fields, (std::vector<i32>{91, 182, 273, 364, 455}));
    EXPECT_EQ(graves, (std::vector<i32>{129, 258, 387}));
    EXPECT_EQ(stones.size(), 44u);  // every multiple of 11 but 297, a temple
    for (i32 d : stones) EXPECT_EQ(d % 11, 0);
}

TEST_F(LandFixture, TempleOpensTheRebirthBox) {
    stand_at(27, 10);
    g.w.list_box.visible = true;
    g.w.width = 373;
    tochi_bClick(g);
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "sound key.wav",
                          "caption moji_l どの人生を送りますか？\\r貴方なたは今【職0】です。"}));
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_TRUE(g.w.job_box.visible);
    EXPECT_EQ(g.w.width, 373);
}

// A distance off the road (a damaged save) has no plot: the button does nothing at all.
TEST_F(LandFixture, NothingOffTheRoad) {
    // The values lie on both sides of the road, with 0 and 501 as the nearest misses. The distance
    // is set directly, because stand_at would index the land with a value like -3, and its refresh
    // would pull 0 back to 1.
    for (i32 d : {0, -3, 501, 512, 100000}) {
        g.my.distance = d;
        g.w.tochi_b.caption = "この土地を買う";
        g.my.gold = 1000000;
        // The whole record is copied, so a change to any field it compares would show, not just
        // one to the gold.
        const Tmy before = g.my;
        log.clear();
        tochi_bClick(g);
        EXPECT_TRUE(log.empty()) << d;
        EXPECT_EQ(g.my, before) << d;
    }
}

}  // namespace
}  // namespace sol::test
