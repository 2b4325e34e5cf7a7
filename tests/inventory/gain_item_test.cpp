// The random find: its four grades, the redraws, the message and the cap at 99; the draw of
// an item by kind and its guard.
#include "fixture.h"
#include "inventory/finds.h"

namespace sol::test {
namespace {

// One random find: the numbers the generator will hand out, and what must come of them. The grade
// is drawn before the item, so {19, 1, 1, 14, 15} reads as 19 leaves the ordinary finds, 1 leaves
// the rare ones, 1 picks mad, 14 is redrawn because it is super-phantom, and 15 is kept.
struct FindCase {
    const char* name;
    std::vector<i32> draws;
    i32 item;
    std::string message;
    i32 point;
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

// The small tables hold: 0 "品0" (kind 0), 2 "品2", 7 "品51" (battle), 11 "品100" (rare),
// 13 "品200" (phantom), 14 "品300" (super-phantom), 15 "品400" (mad), and nothing from 16 on.
const FindCase kFinds[] = {
    {"Ordinary", {0, 2}, 2, "type 【品2】を入手した", 0},
    {"OrdinaryAtEighteen", {18, 0}, 0, "type 【品0】を入手した", 0},
    {"BattleItemsAreOrdinaryFinds", {5, 7}, 7, "type 【品51】を入手した", 0},
    {"OrdinarySkipsRareAndEmpty", {5, 11, 300, 2}, 2, "type 【品2】を入手した", 0},
    {"Rare", {19, 0, 2, 12}, 12, "type レアITEM【品150】を入手した\\rPoint +10", 10},
    {"RareSkipsPhantom", {19, 99, 13, 11}, 11, "type レアITEM【品100】を入手した\\rPoint +10", 10},
    {"SuperPhantom",
     {19, 1, 0, 15, 14},
     14,
     "type 超幻ITEM【品300】を入手した\\rPoint +1000",
     1000},
    {"SuperPhantomAtNine",
     {19, 1, 9, 14},
     14,
     "type 超幻ITEM【品300】を入手した\\rPoint +1000",
     1000},
    {"Mad", {19, 1, 1, 14, 15}, 15, "type 狂ITEM【品400】を入手した\\rPoint +10000", 10000},
};

class Find : public GameFixture, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Find, Grade) {
    const FindCase& c = GetParam();
    for (i32 v : c.draws) rng.script(v);
    gain_item(g);
    // An empty script proves that each redraw took place: had item 11 been accepted in {5, 11,
    // 300, 2}, two values would be left over.
    EXPECT_EQ(rng.scripted_left(), 0u);
    EXPECT_EQ(seen(), std::vector<std::string>{c.message});
    EXPECT_EQ(g.my.item_count[c.item], 1);
    EXPECT_EQ(g.my.point, c.point);
}

INSTANTIATE_TEST_SUITE_P(Grades, Find, ::testing::ValuesIn(kFinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, FindDrawsInOrder) {
    // The longest path through the grades, with an item that fits at once, so the log shows each
    // range once and in order.
    draws({19, 1, 1, 15});
    gain_item(g);
    const std::vector<std::string> want = {"draw R(20)=19", "draw R(100)=1", "draw R(10)=1",
                                           "draw R(512)=15"};
    std::vector<std::string> d;
    // rfind with position 0 matches only at the start of a line, so the typed message is left out.
    for (const auto& l : log)
        if (l.rfind("draw ", 0) == 0) d.push_back(l);
    EXPECT_EQ(d, want);
}

TEST_F(GameFixture, HundredthCopyIsRefusedAfterTheFind) {
    g.my.item_count[11] = 99;
    g.my.point = 5;
    // 19 and 0 give a rare find, and 11 fits it at once. The message and the bonus come before the
    // cap is applied: points go from 5 to 15 while the count stays at 99.
    draws({19, 0, 11});
    gain_item(g);
    const std::vector<std::string> want = {"type レアITEM【品100】を入手した\\rPoint +10",
                                           "push このITEMはこれ以上持てなかった"};
    EXPECT_EQ(seen(), want);
    EXPECT_EQ(g.my.item_count[11], 99);
    EXPECT_EQ(g.my.point, 15);  // the bonus stays
}

TEST_F(GameFixture, NinetyNinthCopyIsKept) {
    // 98 is the highest count that still has room, so this find fills the stack without the
    // refusal.
    g.my.item_count[2] = 98;
    draws({0, 2});
    gain_item(g);
    EXPECT_EQ(g.my.item_count[2], 99);
    EXPECT_FALSE(logged("push このITEMはこれ以上持てなかった"));
}

struct KindDrawCase {
    const char* name;
    i32 lo, hi;
    std::vector<i32> draws;
    i32 item;
    friend void PrintTo(const KindDrawCase& c, std::ostream* os) { *os << c.name; }
};

// With no named item in the range a redraw could never end, so the first draw is returned as it
// is. The caller may then get an item of another kind, such as 7 for 500 to 599, or an empty
// record such as 300.
const KindDrawCase kKindDraws[] = {
    {"FirstDrawFits", 200, 299, {13}, 13},
    {"RedrawsPastEmptyAndOtherKinds", 200, 299, {300, 2, 13}, 13},
    {"NoneFitsSoTheFirstDrawStands", 500, 599, {7}, 7},
    {"NoneFitsAndTheFirstIsEmpty", 10, 10, {300}, 300},
};

class KindDraw : public GameFixture, public ::testing::WithParamInterface<KindDrawCase> {};

TEST_P(KindDraw, Item) {
    const KindDrawCase& c = GetParam();
    // Must come before the draw: with its name gone the record counts as empty, which leaves the
    // range 10 to 10 without an item.
    if (c.lo == 10) g.tables.item_table[3].name.clear();  // the one item of kind 10
    for (i32 v : c.draws) rng.script(v);
    EXPECT_EQ(draw_item_of_kind(g, c.lo, c.hi), c.item);
    EXPECT_EQ(rng.scripted_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindDraw, ::testing::ValuesIn(kKindDraws),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test
