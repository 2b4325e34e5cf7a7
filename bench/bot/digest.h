// One number for the whole state of a game, folded in after every press of a run: the
// hero's record, the transient fields, the story scene's place, every control of both
// windows, the virtual clock, and at the end the bytes of the save files. Two builds that
// play a seed to the same digest played it the same way, press by press.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/game.h"

namespace bot {

class Digest {
  public:
    // Folds in the state of `g` at this moment, with the virtual clock `clock_ms`.
    void state(const sol::Game& g, long long clock_ms);
    // Folds in a file's bytes (with whether it exists).
    void file(bool exists, std::string_view bytes);
    std::uint64_t value() const { return h_; }

  private:
    void word(std::uint64_t v);
    void text(std::string_view s);
    void control(const sol::Control& c);
    std::uint64_t h_ = 0x9E3779B97F4A7C15ULL;
};

}  // namespace bot
