// What must hold after every press of the soak, in one place: any bot hand (walking,
// fighting, land, items, rebirth) calls after_press once its press and the status refresh
// that follows it have run.
#pragma once
#include <string>

#include "core/game.h"

namespace bot {

class Invariants {
  public:
    // Checks the state after press number `press` of `pressed`, made at `before` metres
    // (the status refresh has run). `died` says that the press ended in a death, whose save
    // must then be whole on disk. Returns the first broken rule, or an empty text.
    std::string after_press(const sol::Game& g, long long press, const char* pressed,
                            sol::i32 before, bool died);

    // The gates of the road: the door at 201 m, the giant at 301 m, the hold at 401 m.
    struct Gate {
        sol::i32 at;
        bool met = false, passed = false;
    };
    Gate gates[3] = {{201}, {301}, {401}};
    bool reached_end = false;  // stood at 500 m and pressed on

    long long checks = 0, round_trips = 0, death_saves = 0;
    long long longest_battle = 0;
    sol::i32 farthest = 0;

  private:
    long long battle_presses_ = 0;
};

}  // namespace bot
