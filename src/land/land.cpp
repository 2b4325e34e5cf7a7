// The land button: buying the plot under the hero, and the services of the plots he owns.
#include "land/land.h"

#include <string>
#include <string_view>

#include "character/rebirth.h"
#include "core/display.h"

namespace sol {
namespace {

// What lies under a plot bought at a multiple of `every` metres, tested in this order: the
// first that divides the distance decides, so 459 m is a temple and not a swamp.
struct Discovery {
    i32 every, code;
    std::string_view message;
    i32 points;
};
constexpr Discovery kDiscoveries[] = {
    {27, 10, "なんと、この土地から神殿を発見した。\rPoint > +10", 10},
    {51, 20, "なんと、この土地は沼だった。\rPoint > +5", 5},
    {91, 50, "なんと、この土地は畑だった。\rPoint > +5", 5},
    {129, 30, "なんと、この土地は墓地だった。\rPoint > +30", 30},
};

const Discovery* discovery_at(i32 distance) {
    for (const Discovery& d : kDiscoveries)
        if (distance % d.every == 0) return &d;
    return nullptr;
}

// The price of the plot at this distance; the job whose hint promises half-price land pays
// half, and one yen more.
i32 land_price(const Tmy& m) {
    const i32 price = 3 * m.distance + 1;
    return m.job == 18 ? div(price, 2) + 1 : price;
}

void not_enough_money(Game& g) {
    set_message(g, "お金が足りません");
    play_sound(g, "but.wav");
}

void buy_land(Game& g) {
    Tmy& m = g.my;
    const i32 price = land_price(m);
    if (!g.confirm(num(m.distance) + "ｍ地点です。ここの土地を買いますか？\r" + num(price) +
                   "円")) {
        play_sound(g, "but.wav");
        return;
    }
    if (m.gold < price) {
        not_enough_money(g);
        return;
    }
    play_sound(g, "buy.wav");
    i32& plot = m.land[std::size_t(m.distance)];
    if (const Discovery* d = discovery_at(m.distance)) {  // a find costs nothing
        plot = d->code;
        refresh_status(g);
        g.repaint();
        type_message(g, d->message);
        m.point += d->points;
        g.w.tochi_b2.visible = true;
        return;
    }
    plot = 1;
    m.gold -= price;
    refresh_status(g);
    g.repaint();
    type_message(
        g, num(m.distance) +
               "ｍ地点の土地を買った。\r(次回よりここで宿を取ったりできるようになりました。)");
    g.w.tochi_b2.visible = true;
    m.point += 3;
    if (m.distance % 11 == 0) {
        type_message(g, "なんと、地面の下から転生石を1コ発見した!!\rPoint > +3");
        m.stones += 1;
        m.point += 3;
    }
}

}  // namespace

void tochi_bClick(Game& g) {
    // A distance off the road comes only from a damaged save: there is no plot to deal in.
    if (g.my.distance < 1 || g.my.distance > kRoad) return;
    g.w.list_box.visible = false;
    g.w.width = 263;
    play_sound(g, "key.wav");
    const std::string& caption = g.w.tochi_b.caption;
    if (caption == "この土地を買う") {
        buy_land(g);
    } else if (caption == "転生") {
        open_job_box(g);
    }
}

}  // namespace sol
