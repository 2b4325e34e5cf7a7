// The game's arithmetic: div truncates toward zero and never stops the game, and a draw
// over one outcome or none is 0 without using up a scripted value.
#include <gtest/gtest.h>

#include <cstdint>

#include "fixture.h"

namespace sol {
namespace {

TEST(GameNumbers, DivTruncatesTowardZeroAndNeverTraps) {
    struct Case {
        i32 a, b, want;
    };
    const Case cases[] = {
        {7, 2, 3},
        {-7, 2, -3},  // toward zero, not down
        {7, -2, -3},
        {-7, -2, 3},
        {INT32_MIN, -1, INT32_MIN},  // wraps like every other game number
        {INT32_MIN, 1, INT32_MIN},
        {5, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(div(c.a, c.b), c.want) << c.a << " div " << c.b;
}

using Draws = test::GameFixture;

TEST_F(Draws, OneOutcomeOrNoneIsZeroAndTakesNoScriptedValue) {
    draws({3});
    EXPECT_EQ(g.R(1), 0);
    EXPECT_EQ(g.R(0), 0);
    EXPECT_EQ(g.R(-4), 0);
    EXPECT_EQ(g.R(4), 3);  // the scripted value is still there for the first real draw
    EXPECT_EQ(log, (std::vector<std::string>{"draw R(1)=0", "draw R(0)=0", "draw R(-4)=0",
                                             "draw R(4)=3"}));
}

}  // namespace
}  // namespace sol
