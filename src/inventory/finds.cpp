/*
 * Picks a random find in two stages, first its grade and then an item among that grade's kinds,
 * and adds it to the hero's counts, which stop at 99 an item.
 */
#include "inventory/finds.h"

#include "screen/display.h"

namespace sol {

i32 draw_item_of_kind(Game& g, i32 lo, i32 hi) {
    const auto& items = g.tables.item_table;
    auto fits = [&](i32 i) {
        const TItem& it = items[std::size_t(i)];
        return !it.name.empty() && it.kind >= lo && it.kind <= hi;
    };
    i32 i = g.R(512);
    // The table is searched only after a miss; a match there is what lets the loop below end.
    if (fits(i) || !any_item_of_kind(g.tables, lo, hi)) return i;
    do {
        i = g.R(512);
    } while (!fits(i));
    return i;
}

void add_item(Tmy& m, i32 i) {
    m.item_count[std::size_t(i)] += 1;
    if (m.item_count[std::size_t(i)] > 99) m.item_count[std::size_t(i)] = 99;
}

void gain_item(Game& g) {
    Tmy& m = g.my;
    // the find's message, by its grade: the item is {item}
    const char* found = N_("【{item}】を入手した");
    i32 i;
    // The rolls nest: 19 finds in 20 are ordinary, 99 in 2000 rare, 9 in 20000 super phantom and 1
    // in 20000 mad.
    if (g.R(20) <= 18) {  // an ordinary find, battle items included
        i = draw_item_of_kind(g, kOrdinaryKinds);
    } else if (g.R(100) != 1) {
        found = N_("レアITEM【{item}】を入手した\rPoint +10");
        m.point += 10;
        i = draw_item_of_kind(g, kRareKinds);
    } else if (g.R(10) == 1) {
        found = N_("狂ITEM【{item}】を入手した\rPoint +10000");
        m.point += 10000;
        i = draw_item_of_kind(g, kMadKinds);
    } else {
        found = N_("超幻ITEM【{item}】を入手した\rPoint +1000");
        m.point += 1000;
        i = draw_item_of_kind(g, kSuperPhantomKinds);
    }
    m.item_count[i] += 1;
    type_message(g, g.say(found, {{"item", g.shown().item_table[i].name}}));
    // With 99 held, the count touches 100 and drops back; the find's message and points stand.
    if (m.item_count[i] > 99) {
        push_message(g, g.tr("このITEMはこれ以上持てなかった"));
        m.item_count[i] = 99;
    }
}

}  // namespace sol
