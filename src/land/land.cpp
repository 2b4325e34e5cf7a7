// The land button: buying the plot under the hero, and the services of the plots he owns.
#include "land/land.h"

#include <string>
#include <string_view>

#include "character/rebirth.h"
#include "combat/spawn.h"
#include "core/captions.h"
#include "core/plots.h"
#include "inventory/item_list.h"
#include "land/deal.h"
#include "screen/display.h"

namespace sol {
namespace {

// What lies under a plot bought at a multiple of `every` metres, tested in this order: the
// first that divides the distance decides, so 459 m is a temple and not a swamp.
struct Discovery {
    i32 every, code;
    const char* message;
    i32 points;
};
constexpr Discovery kDiscoveries[] = {
    {27, 10, N_("なんと、この土地から神殿を発見した。\rPoint > +10"), 10},
    {51, 20, N_("なんと、この土地は沼だった。\rPoint > +5"), 5},
    {91, 50, N_("なんと、この土地は畑だった。\rPoint > +5"), 5},
    {129, 30, N_("なんと、この土地は墓地だった。\rPoint > +30"), 30},
};

const Discovery* discovery_at(i32 distance) {
    for (const Discovery& d : kDiscoveries)
        if (distance % d.every == 0) return &d;
    return nullptr;
}

void buy_land(Game& g) {
    Tmy& m = g.my;
    const i32 price = land_rate(m, 3 * m.distance + 1);
    if (!agrees_to_pay(g, N_("{distance}ｍ地点です。ここの土地を買いますか？\r{price}円"), price))
        return;
    i32& plot = m.land[std::size_t(m.distance)];
    if (const Discovery* d = discovery_at(m.distance)) {  // a find costs nothing
        plot = d->code;
        refresh_status(g);
        g.repaint();
        type_message(g, g.tr(d->message));
        m.point += d->points;
        g.w.tochi_b2.visible = true;
        return;
    }
    plot = 1;
    m.gold -= price;
    refresh_status(g);
    g.repaint();
    type_message(g, g.say("{distance}ｍ地点の土地を買った。\r(次回よりここで宿を取ったりできるよう"
                          "になりました。)",
                          {{"distance", num(m.distance)}}));
    g.w.tochi_b2.visible = true;
    m.point += 3;
    if (m.distance % 11 == 0) {
        type_message(g, g.tr("なんと、地面の下から転生石を1コ発見した!!\rPoint > +3"));
        m.stones += 1;
        m.point += 3;
    }
}

// What a night at an inn gives back. The better the inn, the more it restores; from Lv5 up it
// also lifts a seal, and the master inn restores by the hero's level and all his MP.
struct Night {
    i32 hp, mp;
    bool lifts_seal;
};

Night night_at(const Tmy& m, i32 code) {
    struct Row {
        i32 hp_div, hp_add, mp_add;
        bool lifts_seal;
    };
    static constexpr Row kInns[] = {
        {5, 0, 1, false}, {5, 1, 3, false}, {4, 0, 4, false}, {4, 2, 5, false},
        {3, 0, 6, true},  {3, 3, 7, true},  {2, 0, 8, true},
    };
    if (code == 8) return {m.lv + 10 * (div(m.lv, 5) + 1), m.max_mp, true};
    const Row& r = kInns[std::size_t(code - 1)];
    return {div(m.max_hp, r.hp_div) + r.hp_add, div(m.max_mp, 10) + r.mp_add, r.lifts_seal};
}

void night_at_the_inn(Game& g) {
    Tmy& m = g.my;
    const i32 code = plot_here(m);
    // Only an inn has a night to sell; a damaged save may leave the caption over another plot.
    if (code < 1 || code > 8) return;
    const i32 price = plot_price(*plot_kind(code), code, m.lv);
    if (m.gold < price) {
        play_sound(g, "but.wav");
        set_message(g, g.tr("お金が足りません"));
        return;
    }
    play_sound(g, "sleep.wav");
    m.gold -= price;
    const Night n = night_at(m, code);
    if (n.lifts_seal) m.seal = 0;   // before the night, so even a night attack lifts it
    if (g.R(2 * code + 10) == 0) {  // attacked in his sleep: no rest, and no money back
        night_attacker_comes(g);
        return;
    }
    set_message(g, g.say("zzZZZZ..\rHp > {n}回復した\rMp > {n2}回復した",
                         {{"n", num(n.hp)}, {"n2", num(n.mp)}}));
    m.hp += n.hp;
    m.mp += n.mp;
}

// The devil of the castle offers one of three contracts; the caption of the yes/no box is the
// only record of which stands until it is answered or cut down.
void devil_offer_here(Game& g) {
    static constexpr const char* kWords[] = {
        N_("悪魔「MAXHPを半分おくれ、その代わり攻撃力を10上げてやろう。」"),
        N_("悪魔「LVを半分おくれ、その代わりお金を10000円やろう。」"),
        N_("悪魔「MAXMPを全部おくれ、その代わりMAXHPを10上げてやろう。」"),
    };
    play_sound(g, "dragon.wav");
    show_picture(g, "akuma.bmp");
    const i32 n = g.R(3);
    set_message(g, g.tr(kWords[n]));
    g.w.yes_box.caption = devil_offer(n + 1);
    g.w.yes_box.visible = true;
}

}  // namespace

i32 land_rate(const Tmy& m, i32 price) {
    return m.job == Job::vomact ? div(price, 2) + 1 : price;
}

bool agrees_to_pay(Game& g, const char* question, i32 price) {
    const Tmy& m = g.my;
    if (!g.confirm(g.say(question, {{"distance", num(m.distance)}, {"price", num(price)}}))) {
        play_sound(g, "but.wav");
        return false;
    }
    if (m.gold < price) {
        set_message(g, g.tr("お金が足りません"));
        play_sound(g, "but.wav");
        return false;
    }
    play_sound(g, "buy.wav");
    return true;
}

void tochi_bClick(Game& g) {
    if (!on_the_road(g.my)) return;
    close_item_box(g);
    play_sound(g, "key.wav");
    const std::string& caption = g.w.tochi_b.caption;
    if (caption == kBuyLand) {
        buy_land(g);
    } else if (is_inn_caption(caption)) {
        night_at_the_inn(g);
    } else if (caption == kRebirth) {
        open_job_box(g);
    } else if (caption == kContract) {
        devil_offer_here(g);
    }
}

}  // namespace sol
