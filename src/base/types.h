// Small value types shared by the rules, the window and the tools.
#pragma once
#include <cstdint>

namespace sol {

using i32 = std::int32_t;

// #RRGGBB as one number.
using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return (Color(r & 255) << 16) | (Color(g & 255) << 8) | Color(b & 255);
}
constexpr Color kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF,
                kYellow = 0xFFFF00;

// A rectangle as the game writes it: left, top, right, bottom, right and bottom exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

// Holds a counter one higher for as long as it lives, so that a handler that throws still
// gives the count back.
class CountGuard {
  public:
    explicit CountGuard(int& n) : n_(n) { ++n_; }
    ~CountGuard() { --n_; }
    CountGuard(const CountGuard&) = delete;
    CountGuard& operator=(const CountGuard&) = delete;

  private:
    int& n_;
};

}  // namespace sol
