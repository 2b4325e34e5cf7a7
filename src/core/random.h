// The game's own seeded generator: the same seed gives the same draws with every compiler
// and standard library, so a replay run with --seed can be repeated anywhere.
#pragma once
#include <cstdint>

#include "core/ports.h"

namespace sol {

// splitmix64 (a Weyl sequence of step 0x9E3779B97F4A7C15 through a fixed 64-bit mix),
// mapped to 0..n-1 by the multiply-shift method with rejection:
//   r = the high 32 bits of the next output,
//   m = r * n (a 64-bit product); its high 32 bits are the draw, unless
//   its low 32 bits fall below (2^32 - n) mod n, in which case r is drawn anew.
// The rejected values are the ones that would make some results come up more often than
// others, so every result in 0..n-1 is equally likely.
class SeededRandom : public Random {
  public:
    explicit SeededRandom(std::uint64_t seed = 1) : state_(seed) {}
    void seed(std::uint64_t s) { state_ = s; }
    // The state the next draws go on from: seeding another generator with it gives the
    // same draws from here on.
    std::uint64_t state() const { return state_; }
    i32 draw(i32 n) override;
    // The next raw 64-bit output.
    std::uint64_t next();

  private:
    std::uint64_t state_;
};

}  // namespace sol
