#include "app/clicks.h"

#include <utility>

#include "combat/combat.h"
#include "core/title.h"
#include "explore/explore.h"

namespace sol {
namespace {

const std::pair<std::string_view, Handler> kClicks[] = {
    {"BitBtn3", bClick},
    {"BitBtn2", testClick},
    {"go_b", go_bClick},
    {"ken_b", ken_bClick},
};

}  // namespace

Handler click_handler(std::string_view control) {
    for (const auto& [name, h] : kClicks)
        if (name == control) return h;
    return nullptr;
}

std::string_view press(Game& g, std::string_view control) {
    const Control* c = g.w.find(control);
    if (!c) return "unknown";
    std::string_view why = g.w.blocked(*c);
    if (!why.empty()) return why;
    Handler h = click_handler(control);
    if (!h) return "no handler";
    h(g);
    return {};
}

}  // namespace sol
