// The item box: its two modes, the rows of each list, and the pick of a row.
#include "inventory/item_list.h"

#include <algorithm>

#include "fixture.h"

namespace sol::test {
namespace {

// The small tables hold: 0 "品0" (kind 0), 7 "品51" (battle), 11 "品100", 12 "品150" (rare),
// 13 "品200", 15 "品400", and nothing from 16 on.
struct ItemBox : GameFixture {
    void pick(const std::string& row) {
        const auto& rows = g.w.list_l.rows;
        g.w.list_l.selected = int(std::find(rows.begin(), rows.end(), row) - rows.begin());
        list_lMouseDown(g);
    }
};

TEST_F(ItemBox, OrdinaryButtonOpensTheOrdinaryList) {
    g.my.item_count[0] = 2;
    g.my.item_count[7] = 1;
    g.my.item_count[12] = 1;
    item_bClick(g);
    EXPECT_TRUE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 373);
    EXPECT_EQ(g.w.list_box.caption, "ITEM");
    EXPECT_EQ(g.w.list_l.rows, (std::vector<std::string>{"品0", "品51"}));
    EXPECT_EQ(g.w.list_l.selected, -1);
    EXPECT_EQ(seen(), std::vector<std::string>{"sound pass.wav"});
}

TEST_F(ItemBox, RareButtonOpensTheRareList) {
    g.my.item_count[0] = 2;
    g.my.item_count[12] = 1;
    g.my.item_count[15] = 3;
    item_b2Click(g);
    EXPECT_TRUE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 373);
    EXPECT_EQ(g.w.list_box.caption, "REA ITEM");
    EXPECT_EQ(g.w.list_l.rows, (std::vector<std::string>{"品150", "品400"}));
    EXPECT_EQ(seen(), std::vector<std::string>{"sound pass.wav"});
}

TEST_F(ItemBox, BackButtonClosesTheBox) {
    item_bClick(g);
    log.clear();
    BitBtn5Click(g);
    EXPECT_FALSE(g.w.list_box.visible);
    EXPECT_EQ(g.w.width, 263);
    EXPECT_EQ(seen(), std::vector<std::string>{"sound pass.wav"});
}

TEST_F(ItemBox, ListSplitsAtKindHundredAndSkipsNamelessAndLastRecord) {
    auto& items = g.tables.item_table;
    items[20] = {"負の品", "", -7, 0};
    items[21] = {"九十九", "", 99, 0};
    items[22] = {"百", "", 100, 0};
    items[23] = {"", "", 5, 0};  // an empty slot, even when counted
    items[512] = {"最後", "", 5, 0};
    for (int i : {20, 21, 22, 23, 512}) g.my.item_count[i] = 1;
    g.my.item_count[0] = -1;  // nothing held
    item_bClick(g);
    EXPECT_EQ(g.w.list_l.rows, (std::vector<std::string>{"負の品", "九十九"}));
    item_b2Click(g);
    EXPECT_EQ(g.w.list_l.rows, std::vector<std::string>{"百"});
}

// The list passes over the counts of 0 four at a time: a kind held alone is listed
// wherever it lies among them, and a count below 0 beside it lists nothing.
class HeldAlone : public ItemBox, public ::testing::WithParamInterface<int> {};

TEST_P(HeldAlone, IsListed) {
    const auto i = std::size_t(GetParam());
    g.tables.item_table[i] = {"ただ一つ", "", 5, 0};
    g.tables.item_table[i ^ 1] = {"借り", "", 5, 0};
    g.my.item_count = {};
    g.my.item_count[i] = 1;
    g.my.item_count[i ^ 1] = -2;
    item_bClick(g);
    EXPECT_EQ(g.w.list_l.rows, std::vector<std::string>{"ただ一つ"});
}

INSTANTIATE_TEST_SUITE_P(Places, HeldAlone, ::testing::Values(0, 3, 4, 255, 508, 511));

TEST_F(ItemBox, RebuildingEmptiesPickAndAbout) {
    g.my.item_count[0] = 3;
    item_bClick(g);
    pick("品0");
    ASSERT_EQ(g.w.list_l.selected, 0);
    build_item_list(g);
    EXPECT_EQ(g.w.list_l.selected, -1);
    EXPECT_EQ(g.w.about_l.caption, "");
    EXPECT_EQ(g.t.selected_item, 0);  // the pick outlives the list
}

TEST_F(ItemBox, PickShowsCountAndCategory) {
    g.my.item_count[1] = 3;
    g.my.item_count[12] = 1;
    item_bClick(g);
    pick("品1");
    EXPECT_EQ(g.t.selected_item, 1);
    EXPECT_EQ(g.w.about_l.caption, "◆3個\r◆通常ITEM");
}

struct CategoryCase {
    i32 kind;
    const char* about;  // nullptr: about_l keeps what it showed
};
const CategoryCase kCategories[] = {
    {-100, "◆1個\r◆通常ITEM"},
    {49, "◆1個\r◆通常ITEM"},
    {50, "◆1個\r◆戦闘用ITEM"},
    {99, "◆1個\r◆戦闘用ITEM"},
    {100, "◆1個\r◆レアITEM"},
    {199, "◆1個\r◆レアITEM"},
    {200, "◆1個\r◆幻ITEM"},
    {299, "◆1個\r◆幻ITEM"},
    {300, "◆1個\r◆超幻ITEM"},
    {399, "◆1個\r◆超幻ITEM"},
    {400, "◆1個\r◆狂ITEM"},
    {499, "◆1個\r◆狂ITEM"},
    {500, nullptr},
    {100000, nullptr},
};

class Category : public ItemBox, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(Category, Line) {
    g.tables.item_table[30] = {"品", "", GetParam().kind, 0};
    g.my.item_count[30] = 1;
    g.w.list_box.caption = GetParam().kind <= 99 ? "ITEM" : "REA ITEM";
    build_item_list(g);
    g.w.about_l.caption = "前";
    pick("品");
    EXPECT_EQ(g.t.selected_item, 30);
    EXPECT_EQ(g.w.about_l.caption, GetParam().about ? GetParam().about : "前");
}

INSTANTIATE_TEST_SUITE_P(Kinds, Category, ::testing::ValuesIn(kCategories), [](const auto& info) {
    const i32 k = info.param.kind;
    return (k < 0 ? "Minus" + std::to_string(-k) : std::to_string(k));
});

TEST_F(ItemBox, LastRecordOfANameWinsHeldOrNot) {
    auto& items = g.tables.item_table;
    items[40] = {"双子", "", 0, 0};
    items[41] = {"双子", "", 150, 0};  // not held, and of the other list
    g.my.item_count[40] = 4;
    item_bClick(g);
    pick("双子");
    EXPECT_EQ(g.t.selected_item, 41);
    EXPECT_EQ(g.w.about_l.caption, "◆0個\r◆レアITEM");
}

TEST_F(ItemBox, ClickOnEmptySpaceChangesNothing) {
    g.my.item_count[0] = 1;
    g.t.selected_item = 7;
    item_bClick(g);
    list_lMouseDown(g);  // no row is picked
    EXPECT_EQ(g.t.selected_item, 7);
    EXPECT_EQ(g.w.about_l.caption, "");
}

}  // namespace
}  // namespace sol::test
