// Building up the plot under the hero: the cost, the question, every step of the upgrade
// table with its messages, and the finds of the swamp.
#include <string>
#include <vector>

#include "land/land.h"
#include "land_fixture.h"

namespace sol::test {
namespace {

// gain_item's draws for an ordinary find of item 0 ("品0"), and its message.
const std::vector<i32> kFind = {0, 0};
const std::string kFound = "type 【品0】を入手した";

struct UpgradeCase {
    const char* name;
    friend void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }
    struct {
        i32 code, distance, job;
        std::vector<i32> draws;
    } in;
    struct {
        i32 cost, code, point;
    } out;
    std::vector<std::string> messages;  // after the question and the money
};

const UpgradeCase kUpgrades[] = {
    {"InnAt50", {1, 50, 0, {}}, {201, 2, 0}, {"type 宿屋を改造した\\r宿屋Lv2が建造された"}},
    {"Lv2", {2, 50, 0, {}}, {401, 3, 0}, {"type 宿屋Lv2を改造した", "push 宿屋Lv3が建造された"}},
    {"Lv6", {6, 50, 0, {}}, {1201, 7, 0}, {"type 宿屋Lv6を改造した", "push 宿屋Lv7が建造された"}},
    {"Lv7ToMasterAt50",
     {7, 50, 0, kFind},
     {1401, 8, 20},
     {"type 宿屋Lv7を改造した", kFound, "push MASTER宿屋になった\\rPoint > +20"}},
    {"Lv7ForTheHalfPriceJob",
     {7, 50, 18, kFind},
     {701, 8, 20},
     {"type 宿屋Lv7を改造した", kFound, "push MASTER宿屋になった\\rPoint > +20"}},
    {"TempleAt27", {10, 27, 0, {}}, {1081, 11, 0}, {"type 神殿を改造した\\r大神殿が建造された"}},
    {"GreatTempleAt27",
     {11, 27, 0, {}},
     {1189, 12, 30},
     {"type 大神殿を改造した\\r魔神殿が建造された\\rPoint > +30"}},
    {"FirstDigAt51",
     {20, 51, 0, kFind},
     {4081, 21, 0},
     {"type 沼地を更に掘ってみた\\r沼地Lv2になった。", kFound}},
    {"SwampLv2",
     {21, 51, 0, kFind},
     {4285, 22, 0},
     {"type 沼地Lv2を更に掘った", "push 沼地Lv3になった。", kFound}},
    {"SwampLv8",
     {27, 51, 0, kFind},
     {5509, 28, 0},
     {"type 沼地Lv8を更に掘った", "push 沼地Lv9になった。", kFound}},
    {"LastDigAt51",
     {28, 51, 0, {13}},
     {5713, 29, 50},
     {"type 沼地Lv9を更に掘った", "push MASTER沼地になった",
      "push 幻レア【品200】を入手した!!\\rPoint > +50"}},
    {"GraveyardAt129",
     {30, 129, 0, {}},
     {15481, 31, 100},
     {"type 墓地を改造した\\r悪魔城が建造された\\rPoint > +100"}},
    {"GraveyardForTheHalfPriceJob",
     {30, 129, 18, {}},
     {7741, 31, 100},
     {"type 墓地を改造した\\r悪魔城が建造された\\rPoint > +100"}},
};

struct UpgradeStep : LandFixture, ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeStep, CostAndStep) {
    const auto& [name, in, out, messages] = GetParam();
    g.my.job = in.job;
    g.my.gold = out.cost;  // exactly the cost is enough
    stand_at(in.distance, in.code);
    ASSERT_TRUE(g.w.tochi_b2.visible);
    for (i32 v : in.draws) rng.script(v);
    tochi_b2Click(g);
    std::vector<std::string> want = {"confirm " + std::to_string(in.distance) +
                                         "ｍ地点です。ここの土地を改造しますか？\\r" +
                                         std::to_string(out.cost) + "円 -> yes",
                                     "sound buy.wav"};
    want.insert(want.end(), messages.begin(), messages.end());
    EXPECT_EQ(seen(), want);
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(g.my.gold, 0);
    EXPECT_EQ(g.my.land[in.distance], out.code);
    EXPECT_EQ(g.my.point, out.point);
    const bool last = out.code == 8 || out.code == 12 || out.code == 29 || out.code == 31;
    EXPECT_EQ(g.w.tochi_b2.visible, !last);  // refreshed: a final plot has no upgrade
}

INSTANTIATE_TEST_SUITE_P(Land, UpgradeStep, ::testing::ValuesIn(kUpgrades),
                         [](const auto& i) { return std::string(i.param.name); });

// The phantom item is drawn until a named special rare turns up, and is kept up to 99.
TEST_F(LandFixture, PhantomRareStopsAt99) {
    g.my.item_count[13] = 99;
    g.my.gold = 5713;
    stand_at(51, 28);
    draws({0, 14, 13});
    tochi_b2Click(g);
    EXPECT_EQ(only("draw"),
              (std::vector<std::string>{"draw R(512)=0", "draw R(512)=14", "draw R(512)=13"}));
    EXPECT_EQ(g.my.item_count[13], 99);
    EXPECT_EQ(log.back(), "push 幻レア【品200】を入手した!!\\rPoint > +50");
}

TEST_F(LandFixture, UpgradeOneYenShortOrRefused) {
    g.my.gold = 200;
    stand_at(50, 1);
    screen.answers = {true, false};
    tochi_b2Click(g);
    tochi_b2Click(g);
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "confirm 50ｍ地点です。ここの土地を改造しますか？\\r201円 -> yes",
                          "caption moji_l お金が足りません", "sound but.wav",
                          "confirm 50ｍ地点です。ここの土地を改造しますか？\\r201円 -> no",
                          "sound but.wav"}));
    EXPECT_EQ(g.my.gold, 200);
    EXPECT_EQ(g.my.land[50], 1);
}

// In a battle the button only closes the item list.
TEST_F(LandFixture, UpgradeWaitsOutABattle) {
    g.my.gold = 100000;
    stand_at(50, 1);
    g.t.in_battle = true;
    g.w.list_box.visible = true;
    g.w.width = 373;
    tochi_b2Click(g);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 263);
    EXPECT_EQ(g.my.gold, 100000);
}

// The button stays up over a field just found until the next refresh, and a damaged save can
// leave it over a plot that cannot be built on: no money is asked for there.
TEST_F(LandFixture, NoUpgradeForAPlotThatCannotBeBuiltOn) {
    for (i32 code : {0, 8, 9, 12, 15, 29, 31, 50, 51, 77}) {
        g.my.gold = 100000;
        stand_at(91, code);
        g.w.tochi_b2.visible = true;
        tochi_b2Click(g);
        EXPECT_TRUE(log.empty()) << code;
        EXPECT_EQ(g.my.land[91], code);
        EXPECT_EQ(g.my.gold, 100000);
    }
    for (i32 d : {0, 501, 100000}) {
        g.my.distance = d;
        log.clear();
        tochi_b2Click(g);
        EXPECT_TRUE(log.empty()) << d;
    }
}

}  // namespace
}  // namespace sol::test
