// Start-up refuses tables whose draws could never end: each message names the file and the
// range of kinds no named item fills.
#include "fixture.h"

namespace sol::test {
namespace {

struct NeedCase {
    const char* name;
    i32 lo, hi;         // the names of every item of these kinds are cleared
    const char* range;  // what the message must say
};
const NeedCase kNeeds[] = {
    {"EnemyDrops", 0, 0, "種類 0 "},
    {"Offers", INT32_MIN, 13, "種類 13 以下"},
    {"Finds", INT32_MIN, 99, "種類 99 以下"},
    {"Rare", 100, 199, "種類 100～199"},
    {"MasterSwamp", 200, 299, "種類 200～299"},
    {"SuperPhantom", 300, 399, "種類 300～399"},
    {"Mad", 400, 499, "種類 400～499"},
    {"Harvest", 10, 19, "種類 10～19"},
};

class Need : public GameFixture, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(Need, MissingRangeIsNamedWithItsFile) {
    const NeedCase& c = GetParam();
    ASSERT_TRUE(check_tables(g.tables).empty());
    for (auto& it : g.tables.item_table)
        if (it.kind >= c.lo && it.kind <= c.hi) it.name.clear();
    bool named = false;
    for (const std::string& m : check_tables(g.tables))
        named =
            named || (m.rfind("dat/item.dat: ", 0) == 0 && m.find(c.range) != std::string::npos);
    EXPECT_TRUE(named);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Need, ::testing::ValuesIn(kNeeds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, OnlyRecordsBeforeTheLastCountForTheDraws) {
    for (auto& it : g.tables.item_table)
        if (it.kind >= 10 && it.kind <= 19) it.name.clear();
    g.tables.item_table[512] = {"最後の実", "", 12, 1};  // never drawn
    const auto missing = check_tables(g.tables);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("種類 10～19"), std::string::npos);
}

}  // namespace
}  // namespace sol::test
