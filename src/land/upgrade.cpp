// The upgrade button: inns up to the master inn, temples up to the demon temple, swamps dug
// down to the master swamp, and the graveyard raised into a devil castle.
#include <string>

#include "core/plots.h"
#include "inventory/finds.h"
#include "inventory/item_list.h"
#include "land/deal.h"
#include "land/land.h"
#include "screen/display.h"

namespace sol {
namespace {

// The price of building up the plot under the hero: the farther and the grander, the dearer.
i32 upgrade_cost(const Tmy& m, i32 code) {
    return land_rate(m, 4 * m.distance * code + 1);
}

// The last dig of a swamp brings up a phantom rare item, kept up to 99.
void phantom_rare(Game& g) {
    const i32 i = draw_item_of_kind(g, kPhantomKinds);
    add_item(g.my, i);
    push_message(g, g.say("幻レア【{item}】を入手した!!\rPoint > +50",
                          {{"item", g.shown().item_table[std::size_t(i)].name}}));
}

// One step up from `code`, with its messages in order.
void build_up(Game& g, i32 code) {
    Tmy& m = g.my;
    i32& plot = m.land[std::size_t(m.distance)];
    switch (code) {
        case 1:
            type_message(g, g.tr("宿屋を改造した\r宿屋Lv2が建造された"));
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            type_message(g, g.say("宿屋Lv{n}を改造した", {{"n", num(code)}}));
            push_message(g, g.say("宿屋Lv{n}が建造された", {{"n", num(code + 1)}}));
            break;
        case 7:
            type_message(g, g.say("宿屋Lv{n}を改造した", {{"n", num(code)}}));
            gain_item(g);
            push_message(g, g.tr("MASTER宿屋になった\rPoint > +20"));
            m.point += 20;
            break;
        case 10:
            type_message(g, g.tr("神殿を改造した\r大神殿が建造された"));
            break;
        case 11:
            type_message(g, g.tr("大神殿を改造した\r魔神殿が建造された\rPoint > +30"));
            m.point += 30;
            break;
        case 20:
            type_message(g, g.tr("沼地を更に掘ってみた\r沼地Lv2になった。"));
            gain_item(g);
            break;
        case 21:
        case 22:
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:  // a swamp's level is its code less 19: code 21 is 沼地Lv2
            type_message(g, g.say("沼地Lv{n}を更に掘った", {{"n", num(code - 19)}}));
            push_message(g, g.say("沼地Lv{n}になった。", {{"n", num(code - 18)}}));
            gain_item(g);
            break;
        case 28:
            type_message(g, g.say("沼地Lv{n}を更に掘った", {{"n", num(code - 19)}}));
            push_message(g, g.tr("MASTER沼地になった"));
            plot = 29;
            m.point += 50;
            phantom_rare(g);
            return;
        case 30:
            type_message(g, g.tr("墓地を改造した\r悪魔城が建造された\rPoint > +100"));
            m.point += 100;
            break;
        default:
            return;
    }
    plot = code == 30 ? 31 : code + 1;
}

}  // namespace

void tochi_b2Click(Game& g) {
    Tmy& m = g.my;
    if (!on_the_road(m)) return;
    close_item_box(g);
    if (g.t.in_battle) return;
    const i32 code = plot_here(m);
    // The button can be left up over a plot that cannot be built on (a field just found, a
    // damaged save): no money is asked for there.
    const PlotKind* kind = plot_kind(code);
    if (!kind || kind->upgrade == Upgrade::never) return;
    const i32 cost = upgrade_cost(m, code);
    if (!agrees_to_pay(g, N_("{distance}ｍ地点です。ここの土地を改造しますか？\r{price}円"), cost))
        return;
    m.gold -= cost;
    build_up(g, code);
    refresh_status(g);
    g.repaint();
}

}  // namespace sol
