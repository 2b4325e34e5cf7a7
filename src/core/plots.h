// The kinds of plot a land code stands for: what the status panel shows on each, what the
// land button offers there, and whether the upgrade button comes up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game.h"

namespace sol {

// What the status refresh does with the land button on a plot.
enum class LandButton : std::uint8_t {
    leave,          // leaves it as it is
    out_of_battle,  // shows it while no battle is on
    hidden,         // hides it
};

// Where the upgrade button comes up on a plot.
enum class Upgrade : std::uint8_t {
    never,
    anywhere,      // after a step, at the end of a battle and at every status refresh
    refresh_only,  // at the status refresh only: the graveyard
};

// The price in the land button's caption.
enum class Price : std::uint8_t {
    none,
    level,      // lv
    inn_level,  // lv + (lv div 5 + 1) × code
    one,        // 1
};

struct PlotKind {
    i32 first, last;  // the land codes of this kind
    // the land line that closes the status text, a template of the plot's level {level}
    // (code - level_base) and its inn's name {inn} (inn_names[code])
    const char* line;
    i32 level_base;
    LandIcon icon;  // the one land icon shown; none hides them all
    LandButton button;
    std::string_view caption;  // the land button's caption; empty leaves it
    Price price;               // when not none, the caption is kInnCaption
    Upgrade upgrade;
    bool hides_upgrade;  // the refresh hides the upgrade button here
};

// The kind of plot a land code stands for; nullptr for a code no plot is ever given.
const PlotKind* plot_kind(i32 code);

// The land code of the plot under the hero. A distance off the road, which only a damaged
// save can hold, reads as lawless land.
inline i32 plot_here(const Tmy& m) {
    return m.distance >= 0 && m.distance < kLand ? m.land[m.distance] : 0;
}
// The plot under the hero, to change it; nullptr where plot_here reads lawless land off the
// road.
inline i32* plot_under(Tmy& m) {
    return m.distance >= 0 && m.distance < kLand ? &m.land[std::size_t(m.distance)] : nullptr;
}

// The price of a night at an inn of this kind and code, for a hero of level lv.
i32 plot_price(const PlotKind& p, i32 code, i32 lv);

// The land line of the status text for a plot of this kind and code, appended to `line`.
// The filler keeps the template cut from one refresh to the next.
void append_land_line(const Game& g, const PlotKind& p, i32 code, std::string& line,
                      Filler& filler);
// The land button's caption for a plot of this kind and code, into `caption`; left empty
// where the kind gives none.
void land_caption(const Game& g, const PlotKind& p, i32 code, std::string& caption);

// After a step or a battle: the upgrade button comes up on a plot that can be built up.
void offer_upgrade_here(Game& g);

}  // namespace sol
