// The seeded generator gives the same draws everywhere: these are its first draws.
#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/headless.h"

namespace sol {
namespace {

TEST(SeededRandom, RawOutputIsSplitmix64) {
    SeededRandom r(0);
    EXPECT_EQ(r.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.next(), 0x6E789E6AA1B965F4ull);
}

TEST(SeededRandom, FirstDrawsOfASeed) {
    struct Case {
        std::uint64_t seed;
        std::vector<i32> ranges, draws;
    };
    const Case cases[] = {
        {1, {512, 100, 70, 2, 3, 6, 10, 1000}, {290, 74, 67, 0, 1, 4, 8, 523}},
        {12345, {512, 512, 512, 512, 512, 512, 512, 512}, {68, 104, 61, 90, 259, 172, 62, 220}},
        // a third of the outputs is rejected for this range: the 4th and 7th draw redraw once
        {7,
         std::vector<i32>(8, 1431655766),
         {558102006, 24035058, 1289579221, 647741047, 357100076, 669947616, 192211667, 591476263}},
    };
    for (const Case& c : cases) {
        SeededRandom r(c.seed);
        std::vector<i32> got;
        for (i32 n : c.ranges) got.push_back(r.draw(n));
        EXPECT_EQ(got, c.draws) << "seed " << c.seed;
    }
}

TEST(SeededRandom, ScriptedDrawsComeFirstThenTheSeed) {
    ScriptedRandom r(1);
    r.script(5);
    EXPECT_EQ(r.draw(512), 5);
    EXPECT_EQ(r.draw(512), 290);
    EXPECT_EQ(r.draw(100), 74);
}

}  // namespace
}  // namespace sol
