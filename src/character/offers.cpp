// The answers to the offers of the yes/no box. The box's caption is the only record of which
// offer stands.
#include "character/offers.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "combat/spawn.h"
#include "core/captions.h"
#include "core/plots.h"
#include "inventory/finds.h"
#include "screen/display.h"

namespace sol {
namespace {

// A devil's contract: what the devil gives, then what he takes. The devil offers only the
// first three; the last two are kept by the yes answer, should their captions ever stand.
struct Contract {
    i32 number;  // the n of "AKUMA n"
    const char* gift;
    void (*give)(Tmy&);
    const char* price;  // empty: the contract takes nothing more
    void (*take)(Tmy&);
};

constexpr Contract kContracts[] = {
    {1, N_("攻撃力が10上がった"), [](Tmy& m) { m.str += 10; }, N_("最大HPが半減した"),
     [](Tmy& m) { m.max_hp = std::max(div(m.max_hp, 2), 7); }},
    {2, N_("お金10000円手に入れた"),
     [](Tmy& m) {
         m.gold += 10000;
         m.lv = std::max(div(m.lv, 2), 1);
     },
     "", nullptr},
    {3, N_("最大HPが10上がった"), [](Tmy& m) { m.max_hp += 10; }, N_("最大MPが1になった"),
     [](Tmy& m) { m.max_mp = 1; }},
    {4, N_("Point > +1000"), [](Tmy& m) { m.point += 1000; }, N_("LVが1になった"),
     [](Tmy& m) { m.lv = 1; }},
    {5, N_("食料最大値 +5"), [](Tmy& m) { m.food_max += 5; }, N_("最大HPが3減った"),
     [](Tmy& m) { m.max_hp = std::max(m.max_hp - 3, 7); }},
};

const Contract* contract_named(std::string_view caption) {
    for (const Contract& c : kContracts)
        if (caption == devil_offer(c.number)) return &c;
    return nullptr;
}

// Yes or no, the devil's castle is spent: the plot becomes a graveyard again.
void castle_spent(Game& g) {
    if (i32* p = plot_under(g.my)) *p = 30;
}

void sign(Game& g, const Contract& c) {
    play_sound(g, "vadok.wav");
    flash_message_dark(g);
    type_message(g, g.tr(c.gift));
    c.give(g.my);
    if (c.take) {
        push_message(g, g.tr(c.price));
        c.take(g.my);
    }
    // hp and mp are left above the new maxima until the next status refresh trims them
    castle_spent(g);
    g.w.yes_box.visible = false;
    clear_picture(g);
}

void buy_from_traveller(Game& g) {
    Tmy& m = g.my;
    if (m.gold < 1000) {
        play_sound(g, "miss.wav");
        set_message(g, g.tr("お金がたりないよ"));  // the offer stays open
        return;
    }
    clear_picture(g);
    play_sound(g, "katan.wav");
    const i32 i = g.t.offer_item;
    const bool held = i >= 0 && i < kItems;
    if (held) add_item(m, i);
    const std::string& item = held ? g.shown().item_table[std::size_t(i)].name : "";
    type_message(g, g.say("{item}を買った", {{"item", item}}));
    m.gold -= 1000;
    g.t.pending_event = Pending::none;
    g.w.yes_box.visible = false;
}

}  // namespace

void Button32Click(Game& g) {
    const std::string& caption = g.w.yes_box.caption;
    if (const Contract* c = contract_named(caption)) {
        sign(g, *c);
    } else if (caption == kWarriorOffer) {
        warrior_comes(g);
        g.w.yes_box.visible = false;
        g.t.pending_event = Pending::none;
    } else {
        buy_from_traveller(g);
    }
}

void Button33Click(Game& g) {
    const std::string& caption = g.w.yes_box.caption;
    if (is_devil_offer(caption)) {
        play_sound(g, "miss.wav");
        clear_picture(g);
        set_message(g, g.tr("悪魔は去って行った...."));
        castle_spent(g);
        g.w.yes_box.visible = false;
    } else if (caption == kWarriorOffer) {
        play_sound(g, "miss.wav");
        clear_picture(g);
        set_message(g, g.tr("戦士はあざ笑いながら去って行った...."));
        g.w.yes_box.visible = false;
        g.t.pending_event = Pending::none;
    } else {
        set_message(g, g.tr("旅人は去って行った...."));
        clear_picture(g);
        play_sound(g, "miss.wav");
        g.t.pending_event = Pending::none;
        g.w.yes_box.visible = false;
    }
}

}  // namespace sol
