#include "inventory/finds.h"

#include "core/display.h"

namespace sol {
namespace {

// Draws items until one of the kinds lo..hi with a name turns up.
i32 draw_item(Game& g, i32 lo, i32 hi) {
    const auto& items = g.tables.item_table;
    i32 i;
    do {
        i = g.R(512);
    } while (items[i].kind < lo || items[i].kind > hi || items[i].name.empty());
    return i;
}

}  // namespace

void gain_item(Game& g) {
    Tmy& m = g.my;
    std::string prefix, bonus;
    i32 i;
    if (g.R(20) <= 18) {  // an ordinary find, battle items included
        i = draw_item(g, INT32_MIN, 99);
    } else if (g.R(100) != 1) {
        prefix = "レアITEM";
        bonus = "\rPoint +10";
        m.point += 10;
        i = draw_item(g, 100, 199);
    } else if (g.R(10) == 1) {
        prefix = "狂ITEM";
        bonus = "\rPoint +10000";
        m.point += 10000;
        i = draw_item(g, 400, 499);
    } else {
        prefix = "超幻ITEM";
        bonus = "\rPoint +1000";
        m.point += 1000;
        i = draw_item(g, 300, 399);
    }
    m.item_count[i] += 1;
    type_message(g, prefix + "【" + g.tables.item_table[i].name + "】を入手した" + bonus);
    if (m.item_count[i] > 99) {
        push_message(g, "このITEMはこれ以上持てなかった");
        m.item_count[i] = 99;
    }
}

}  // namespace sol
