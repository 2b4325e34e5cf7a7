// What the road paints on the picture area: the footsteps and the fall into a pit, call by
// call, with the repaints and pauses between them.
#include <cstdio>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "fixture.h"

namespace sol::test {
namespace {

std::string rect_text(Rect r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return buf;
}

// A headless screen that writes every canvas call on the picture area into the transcript.
struct CanvasScreen : HeadlessScreen {
    std::vector<std::string>* out = nullptr;
    void put(const std::string& s) {
        if (out) out->push_back(s);
    }
    void repaint() override { put("repaint"); }
    void set_brush(Img i, Color c) override {
        if (i == Img::cg) put("brush " + std::to_string(c));
    }
    void set_pen(Img i, Color c, int w) override {
        if (i == Img::cg) put("pen " + std::to_string(c) + " " + std::to_string(w));
    }
    void rectangle(Img i, Rect r) override {
        if (i == Img::cg) put("rectangle " + rect_text(r));
    }
    void text_out(Img i, int x, int y, const std::string& t, Color c, int size,
                  bool bold) override {
        if (i == Img::cg)
            put("text " + std::to_string(x) + "," + std::to_string(y) + " " + t + " " +
                std::to_string(c) + " " + std::to_string(size) + (bold ? " bold" : ""));
    }
    void stretch_copy(Img d, Rect dr, Img s, Rect sr) override {
        put(std::string("copy ") + (d == Img::cg ? "cg" : "?") + " " + rect_text(dr) + " <- " +
            (s == Img::cg    ? "cg"
             : s == Img::bak ? "bak"
                             : "?") +
            " " + rect_text(sr));
    }
};

struct Canvas : GameOn<CanvasScreen> {
    Canvas() : GameOn(7) { screen.out = &log; }
    // The lines from the first one equal to `from`, `n` of them.
    std::vector<std::string> slice(const std::string& from, std::size_t n) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == from)
                return {log.begin() + long(i), log.begin() + long(std::min(log.size(), i + n))};
        return {};
    }
};

const std::string kBlackN = std::to_string(kBlack), kWhiteN = std::to_string(kWhite);

TEST_F(Canvas, FootstepsAreTwoTokoInTheUpperLeftThenTheLowerRight) {
    g.my.distance = 40;
    draws({59, 0, 24, 13, 30});
    go_bClick(g);
    const std::vector<std::string> want = {
        "pen " + kBlackN + " 1",  // (after the black brush)
        "rectangle 0,0,120,120",
        "draw R(60)=59",
        "draw R(60)=0",
        "text 59,0 トコ " + kWhiteN + " 12",
        "repaint",
        "pause 60",
        "draw R(25)=24",
        "draw R(25)=13",
        "text 84,73 トコ " + kWhiteN + " 12",
        "repaint",
        "pause 20",
    };
    auto got = slice("brush " + kBlackN, want.size() + 1);
    ASSERT_FALSE(got.empty());
    got.erase(got.begin());
    EXPECT_EQ(got, want);
}

TEST_F(Canvas, AFallSlidesThePictureUpFifteenTimes) {
    g.my.distance = 40;
    draws({9, 1, 12, 1});  // a pit, the small one, a fall of 12, not dodged
    roll_event(g);
    std::vector<std::string> want = {"sound 1.wav", "caption moji_l ヒューン！！"};
    for (int i = 0; i < 15; ++i) {
        want.push_back("copy cg 0,-10,120,110 <- cg 0,0,120,120");
        want.push_back("repaint");
        want.push_back("pause 10");
    }
    want.push_back("pause 400");
    want.push_back("type 12m 戻されてしまった!");
    EXPECT_EQ(slice("sound 1.wav", want.size()), want);
    EXPECT_EQ(g.my.distance, 28);
}

}  // namespace
}  // namespace sol::test
