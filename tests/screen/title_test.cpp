// The title animation, tick by tick: the phase, the tune and the reload every 299 ticks
// after the first 300, the black and white frames and the random crop with its edges.
#include "screen/title.h"

#include <ostream>
#include <string>
#include <vector>

#include "drawing_screen.h"
#include "fixture.h"

namespace sol::test {
namespace {

// Puts the game in the state of a running title, with the start box shown and its timer on, then
// drops the draws recorded so far.
struct TitleTest : GameOn<DrawingScreen> {
    TitleTest() {
        g.w.start_box.visible = true;
        g.w.Timer2.enabled = true;
        screen.ops.clear();
    }
    // Returns the random draws of the log in order, each cut after the five characters of "draw ",
    // so an entry reads like "R(20)=0": the range asked for and the value given.
    std::vector<std::string> draws_made() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("draw ", 0) == 0) out.push_back(l.substr(5));
        return out;
    }
};

// The counter starts at 0 and restarts at 1, not 0, so the first round takes 300 ticks and later
// ones 299: 300, then 300 + 299 = 599, then 599 + 299 = 898.
TEST_F(TitleTest, TheTuneStartsOverAndThePicturesReloadAtTick300AndEvery299After) {
    std::vector<int> restarts;
    for (int tick = 1; tick <= 898; ++tick) {
        // A black frame uses neither picture, so any operation on `op1` or `op2` in this loop can
        // only come from a reload.
        draws({0});  // a black frame: one draw a tick
        log.clear();
        screen.ops.clear();
        Timer2Timer(g);
        if (logged("music op2.mid")) {
            restarts.push_back(tick);
            EXPECT_EQ(g.t.title_tick, 1);
            EXPECT_EQ(screen.ops[0], "load op1 /nonexistent/cg/title_a.bmp");
            EXPECT_EQ(screen.ops[1], "load op2 /nonexistent/cg/title_b.bmp");
        } else {
            EXPECT_EQ(screen.on("op1").size() + screen.on("op2").size(), 0u) << tick;
        }
    }
    EXPECT_EQ(restarts, (std::vector<int>{300, 599, 898}));
}

// `draws` feeds the random source and `ranges` is what the tick must ask of it, so a draw added,
// dropped or moved fails the case even if the picture comes out the same.
struct FrameCase {
    const char* name;
    i32 phase;  // before the tick
    std::vector<i32> draws;
    std::vector<std::string> ranges;  // the draws asked for, in order
    std::vector<std::string> ops;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

struct Frames : TitleTest, ::testing::WithParamInterface<FrameCase> {};

TEST_P(Frames, EachTickDrawsOneFrame) {
    const FrameCase& c = GetParam();
    g.t.title_phase = c.phase;
    for (i32 v : c.draws) rng.script(v);
    Timer2Timer(g);
    // The phase flips on every tick, black and white frames included.
    EXPECT_EQ(g.t.title_phase, 1 - c.phase);
    EXPECT_EQ(draws_made(), c.ranges);
    EXPECT_EQ(screen.on("op_cg"), c.ops);
}

// The target is the same for every picture frame; only the source and its crop change.
const std::string kWhole = "copy op_cg 0,0,249,249 <- ";

// A first R(20) of 0 gives black, a second of 0 white. Otherwise the old phase 0 shows `op2` and 1
// shows `op1`, and R(10) of 0 crops it. With 5, 7, 11, 13 the crop is bottom 125-5=120, right
// 208-7=201, top 11, left 13.
INSTANTIATE_TEST_SUITE_P(
    Title, Frames,
    ::testing::Values(
        FrameCase{"Black", 0, {0}, {"R(20)=0"}, {"brush op_cg #000000", "fill op_cg 0,0,249,249"}},
        FrameCase{"White",
                  0,
                  {19, 0},
                  {"R(20)=19", "R(20)=0"},
                  {"brush op_cg #FFFFFF", "fill op_cg 0,0,249,249"}},
        FrameCase{"FirstTickShowsOp2",
                  0,
                  {1, 1, 1},
                  {"R(20)=1", "R(20)=1", "R(10)=1"},
                  {kWhole + "op2 0,0,208,125"}},
        FrameCase{"PhaseOneBackToZeroShowsOp1",
                  1,
                  {1, 1, 9},
                  {"R(20)=1", "R(20)=1", "R(10)=9"},
                  {kWhole + "op1 0,0,208,125"}},
        // the crop's edges, drawn bottom, right, top, left, at both ends of their ranges
        FrameCase{"CropAtItsWidest",
                  0,
                  {1, 1, 0, 0, 0, 0, 0},
                  {"R(20)=1", "R(20)=1", "R(10)=0", "R(30)=0", "R(50)=0", "R(30)=0", "R(50)=0"},
                  {kWhole + "op2 0,0,208,125"}},
        FrameCase{"CropAtItsNarrowest",
                  0,
                  {1, 1, 0, 29, 49, 29, 49},
                  {"R(20)=1", "R(20)=1", "R(10)=0", "R(30)=29", "R(50)=49", "R(30)=29", "R(50)=49"},
                  {kWhole + "op2 49,29,159,96"}},
        FrameCase{"CropEdgesInTheirOrder",
                  1,
                  {1, 1, 0, 5, 7, 11, 13},
                  {"R(20)=1", "R(20)=1", "R(10)=0", "R(30)=5", "R(50)=7", "R(30)=11", "R(50)=13"},
                  {kWhole + "op1 13,11,201,120"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test
