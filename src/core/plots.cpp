/*
 * Turns a land code into a row of one constant table and derives from that row what the status
 * text, the land button and the upgrade button show. An index built at compile time leads from
 * code to row, so a lookup is a bounds check and one array read. The functions that take a row
 * take the code too, because a row can cover several codes and both price and plot level depend on
 * which one it is.
 */
#include "core/plots.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "base/text.h"
#include "core/captions.h"

namespace sol {
namespace {

using B = LandButton;
using U = Upgrade;
using P = Price;

// Codes 32 to 49 have no row and give nullptr, while 9 and 13 to 19 have rows with no text and no
// icon. level_base turns a code into a level: 2 - 0 = 2 for an inn, 21 - 19 = 2 for a swamp. The
// rows at -1 have no {level} in their line.
constexpr PlotKind kPlots[] = {
    {0, 0, N_("無法地帯"), -1, &Window::muhou_cg, B::out_of_battle, kBuyLand, P::none, U::never,
     true},
    {1, 1, N_("宿屋"), -1, &Window::house_cg, B::out_of_battle, "", P::level, U::anywhere, false},
    {2, 7, N_("宿屋Lv{level}\r {inn}"), 0, &Window::house_cg2, B::out_of_battle, "", P::inn_level,
     U::anywhere, false},
    {8, 8, N_("Master宿屋\r {inn}"), -1, &Window::house_cg3, B::out_of_battle, "", P::one, U::never,
     true},
    {9, 9, "", -1, nullptr, B::out_of_battle, "", P::none, U::never, false},
    {10, 10, N_("神殿"), -1, &Window::ten_cg, B::out_of_battle, kRebirth, P::none, U::anywhere,
     false},
    {11, 11, N_("大神殿"), -1, &Window::ten_cg2, B::out_of_battle, kRebirth, P::none, U::anywhere,
     false},
    {12, 12, N_("魔神殿"), -1, &Window::ten_cg3, B::out_of_battle, kRebirth, P::none, U::never,
     true},
    {13, 19, "", -1, nullptr, B::out_of_battle, "", P::none, U::never, false},
    {20, 20, N_("沼地"), -1, &Window::numa, B::hidden, "", P::none, U::anywhere, false},
    {21, 28, N_("沼地Lv{level}"), 19, &Window::numa2, B::hidden, "", P::none, U::anywhere, false},
    {29, 29, N_("Master沼地"), -1, &Window::numa3, B::hidden, "", P::none, U::never, true},
    {30, 30, N_("墓地"), -1, &Window::haka_cg, B::hidden, "", P::none, U::refresh_only, false},
    {31, 31, N_("悪魔城"), -1, &Window::haka_cg2, B::out_of_battle, kContract, P::none, U::never,
     true},
    {50, 50, N_("畑"), -1, &Window::hatake_cg, B::hidden, "", P::none, U::never, true},
    {51, 51, N_("畑"), -1, &Window::hatake_cg2, B::hidden, "", P::none, U::never, true},
};

// The kind of each code from 0 to the last one that has a kind, by its place in kPlots plus
// one (0 for none): the status refresh asks for the plot underfoot a few times a press.
constexpr i32 kLastCode = [] {
    i32 last = 0;
    for (const PlotKind& p : kPlots) last = p.last > last ? p.last : last;
    return last;
}();
// Codes 2 to 7 all hold 3, the place of their row plus one; a code in a gap keeps the 0 of the
// initializer. The limit on rows keeps k + 1 within a byte.
constexpr auto kKindOfCode = [] {
    std::array<std::uint8_t, kLastCode + 1> at{};
    static_assert(std::size(kPlots) < 255);
    for (std::size_t k = 0; k < std::size(kPlots); ++k)
        for (i32 c = kPlots[k].first; c <= kPlots[k].last; ++c)
            at[std::size_t(c)] = std::uint8_t(k + 1);
    return at;
}();
static_assert([] {
    for (const PlotKind& p : kPlots)
        if (p.first < 0 || p.first > p.last) return false;
    return true;
}());

}  // namespace

const PlotKind* plot_kind(i32 code) {
    // The bounds are tested on the signed code, before the cast would turn a negative one into a
    // huge index.
    if (code < 0 || code > kLastCode) return nullptr;
    const std::size_t k = kKindOfCode[std::size_t(code)];
    return k == 0 ? nullptr : &kPlots[k - 1];
}

i32 plot_price(const PlotKind& p, i32 code, i32 lv) {
    switch (p.price) {
        case Price::level:
            return lv;
        case Price::inn_level:
            // Level 12 on code 3: 12 + (2 + 1) * 3 = 21.
            return lv + (div(lv, 5) + 1) * code;
        case Price::one:
            return 1;
        case Price::none:
            break;
    }
    return 0;
}

void append_land_line(const Game& g, const PlotKind& p, i32 code, std::string& line,
                      Filler& filler) {
    const Num level(code - p.level_base);
    filler.fill_into(line, g.tr(p.line),
                     {{"level", level}, {"inn", entry(g.shown().inn_names, code)}});
}

void land_caption(const Game& g, const PlotKind& p, i32 code, std::string& caption) {
    if (p.price != Price::none) {
        // kept in Japanese: the land button does what its caption says
        caption.clear();
        fill_into(caption, kInnCaption, {{"price", Num(plot_price(p, code, g.my.lv))}});
    } else {
        caption.assign(p.caption);
    }
}

void offer_upgrade_here(Game& g) {
    const PlotKind* p = plot_kind(plot_here(g.my));
    // A plot without a row, or one marked never or refresh_only, leaves the button as it was;
    // nothing here hides it.
    if (p && p->upgrade == Upgrade::anywhere) g.w.tochi_b2.visible = true;
}

}  // namespace sol
