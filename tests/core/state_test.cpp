// The record's and the transient fields' tables, written from one list each.
#include "core/state.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace sol::test {
namespace {

// The replay driver, the save and the recording find a field by its name in these tables:
// a name used twice would hide one of the fields behind the other.
TEST(Fields, EveryNameIsOneField) {
    std::set<std::string_view> names;
    for (const TmyField& f : kTmyFields) EXPECT_TRUE(names.insert(f.name).second) << f.name;
    for (const TransientField& f : kTransientFields)
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_EQ(kTmyFields.front().name, "player_name");  // my.dat starts with the name
    EXPECT_EQ(kTmyFields.back().name, "story_stage");
}

}  // namespace
}  // namespace sol::test
