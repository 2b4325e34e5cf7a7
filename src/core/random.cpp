/*
 * Draws evenly spread whole numbers from a 64-bit counter that is scrambled anew for each output.
 */
#include "core/random.h"

namespace sol {

std::uint64_t SeededRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

i32 SeededRandom::draw(i32 n) {
    // This return leaves the state as it was, so no output is used up.
    if (n <= 1) return 0;
    const std::uint32_t range = static_cast<std::uint32_t>(n);
    // With n = 6 it is 4; with a power of two it is 0 and nothing is rejected.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
    for (;;) {
        const std::uint64_t m = (next() >> 32) * range;
        if (static_cast<std::uint32_t>(m) >= threshold) return static_cast<i32>(m >> 32);
    }
}

}  // namespace sol
