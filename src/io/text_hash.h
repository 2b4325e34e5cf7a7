// A quick hash for tables of texts that share much (the game folder's paths, the messages
// typed again and again), cheaper than a hash of every byte.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sol {

// The hash of a text from its length and four 8-byte words of it at the places `at(n)`
// gives for its length n (each place at most n - 8), or from every byte of a text shorter
// than `bytewise` (at least 8). Texts that share all four words are told apart by the
// table's own comparison of the whole text.
template <class At>
std::size_t sampled_hash(std::string_view s, std::size_t bytewise, At at) {
    const std::size_t n = s.size();
    std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
    if (n < bytewise) {
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        return std::size_t(h ^ h >> 31);
    }
    const std::array<std::size_t, 4> places = at(n);
    constexpr std::uint64_t kMix[] = {0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull};
    for (std::size_t k = 0; k < places.size(); ++k) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + places[k], sizeof w);
        h = (h ^ w) * kMix[k % 2];
    }
    return std::size_t(h ^ h >> 31);
}

}  // namespace sol
