#include "app/clicks.h"

#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include "character/offers.h"
#include "character/rebirth.h"
#include "combat/combat.h"
#include "explore/explore.h"
#include "inventory/item_list.h"
#include "items/use.h"
#include "land/land.h"
#include "screen/display.h"
#include "screen/story.h"
#include "screen/title.h"

namespace sol {
namespace {

// Clicks and timer ticks, by the control's name (the story window's as "story.ok_b").
// One row a line, so that handlers added side by side merge cleanly.
// clang-format off
const std::pair<std::string_view, Handler> kHandlers[] = {
    {"BitBtn3", bClick},
    {"BitBtn2", testClick},
    {"go_b", go_bClick},
    {"ken_b", ken_bClick},
    {"Timer1", refresh_status},
    {"tochi_b", tochi_bClick},
    {"tochi_b2", tochi_b2Click},
    {"item_b", item_bClick},
    {"item_b2", item_b2Click},
    {"BitBtn5", BitBtn5Click},
    {"list_l", list_lMouseDown},
    {"Button30", Button30Click},
    {"back_b", back_bClick},
    {"Button32", Button32Click},
    {"Button33", Button33Click},
    {"magic_b", magic_bClick},
    {"hatena_b", hatena_bClick},
    {"Button14", Button14Click},
    {"Timer2", Timer2Timer},
    {"story.ok_b", story::ok_bClick},
    {"story.Timer1", story::Timer1Timer},
};
// clang-format on

// The job buttons of the rebirth box are the rows of kJobOffers: button I runs the rebirth
// into its row's job.
template <std::size_t I>
void job_bClick(Game& g) {
    rebirth(g, kJobOffers[I].job);
}
template <std::size_t... I>
constexpr std::array<Handler, sizeof...(I)> job_clicks(std::index_sequence<I...>) {
    return {job_bClick<I>...};
}
constexpr auto kJobClicks =
    job_clicks(std::make_index_sequence<std::tuple_size_v<decltype(kJobOffers)>>());

}  // namespace

Handler click_handler(std::string_view control) {
    for (const auto& [name, h] : kHandlers)
        if (name == control) return h;
    if (const JobOffer* o = job_offer(control))
        return kJobClicks[std::size_t(o - kJobOffers.data())];
    return nullptr;
}

std::vector<std::string_view> handled_controls() {
    std::vector<std::string_view> names;
    for (const auto& [name, h] : kHandlers) names.push_back(name);
    for (const JobOffer& o : kJobOffers) names.push_back(o.button);
    return names;
}

namespace {

// The handler of each row of kControls, looked up once: the gate runs on every press.
Handler handler_of(const Control& c) {
    static const std::vector<Handler> by_row = [] {
        std::vector<Handler> v;
        for (const ControlRow& r : kControls) v.push_back(click_handler(r.name));
        return v;
    }();
    return c.row >= 0 && std::size_t(c.row) < by_row.size() ? by_row[std::size_t(c.row)] : nullptr;
}

}  // namespace

std::string_view press(Game& g, std::string_view control) {
    const Control* c = g.w.find(control);
    if (!c) return "unknown";
    std::string_view why = g.w.blocked(*c);
    if (!why.empty()) return why;
    Handler h = handler_of(*c);
    if (!h) return "no handler";
    h(g);
    return {};
}

std::string_view close_story(Game& g) {
    if (!g.w.story.visible) return "hidden";
    story::FormClose(g);
    return {};
}

std::string_view select(Game& g, std::string_view row) {
    Control& list = g.w.list_l;
    std::string_view why = g.w.blocked(list);
    if (!why.empty()) return why;
    int at = -1;
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        if (list.rows[i] == row) at = int(i);
    if (at < 0) return "no row";
    list.selected = at;
    why = press(g, "list_l");
    return why == "no handler" ? std::string_view() : why;
}

}  // namespace sol
