/*
 * A fresh fixture puts the hero at metre 1, land code 1.
 */
#include "fixture.h"

namespace sol::test {

TEST_F(GameFixture, NewHeroStandsOnTheInnAtOneMetre) {
    EXPECT_EQ(g.my.distance, 1);
    EXPECT_EQ(g.my.land[1], 1);
    EXPECT_EQ(g.my.player_name, "勇者0");
}

}  // namespace sol::test
