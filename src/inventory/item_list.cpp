#include "inventory/item_list.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "screen/display.h"

namespace sol {
namespace {

// The category line of about_l by kind; kinds from 500 have none.
struct Category {
    i32 up_to;
    const char* line;
};
constexpr Category kCategories[] = {
    {kBattleKinds.first - 1, N_("◆通常ITEM")},  {kBattleKinds.last, N_("◆戦闘用ITEM")},
    {kRareKinds.last, N_("◆レアITEM")},         {kPhantomKinds.last, N_("◆幻ITEM")},
    {kSuperPhantomKinds.last, N_("◆超幻ITEM")}, {kMadKinds.last, N_("◆狂ITEM")},
};

const char* category_line(i32 kind) {
    for (const Category& c : kCategories)
        if (kind <= c.up_to) return c.line;
    return nullptr;
}

void open_item_box(Game& g) {
    g.w.list_box.visible = true;
    g.w.width = kBoxWidth;
}

}  // namespace

void item_bClick(Game& g) {
    open_item_box(g);
    g.w.list_box.caption = kOrdinaryList;
    build_item_list(g);
    play_sound(g, "pass.wav");
}

void item_b2Click(Game& g) {
    g.w.list_box.caption = kRareList;
    open_item_box(g);
    build_item_list(g);  // once: the box's opening changes nothing the list is built from
    play_sound(g, "pass.wav");
}

void BitBtn5Click(Game& g) {
    close_item_box(g);
    play_sound(g, "pass.wav");
}

void close_item_box(Game& g) {
    g.w.list_box.visible = false;
    g.w.width = kPlayWidth;
}

void build_item_list(Game& g) {
    Control& list = g.w.list_l;
    list.rows.clear();
    list.selected = -1;
    g.w.about_l.caption.clear();
    const std::string& mode = g.w.list_box.caption;
    const bool ordinary = mode == kOrdinaryList;
    if (!ordinary && mode != kRareList) return;
    // A hero holds a few kinds of the 512 (item 512 is never listed): four counts at a time
    // are passed over while they are all 0.
    const i32* count = std::as_const(g.my).item_count.data();
    static_assert(512 % 4 == 0);
    for (int from = 0; from < 512; from += 4) {
        std::uint64_t two[2];
        std::memcpy(two, count + from, sizeof two);
        if ((two[0] | two[1]) == 0) continue;
        for (int i = from; i < from + 4; ++i) {
            const TItem& it = g.tables.item_table[std::size_t(i)];
            if (count[i] > 0 && is_ordinary(it.kind) == ordinary && !it.name.empty())
                list.rows.push_back(it.name);
        }
    }
}

void show_item_info(Game& g) {
    const Control& list = g.w.list_l;
    if (list.selected < 0 || std::size_t(list.selected) >= list.rows.size()) return;
    const std::string& row = list.rows[std::size_t(list.selected)];
    // a name held by two records picks the later one, held or not: the first from the end
    for (int i = 511; i >= 0; --i) {
        if (g.tables.item_table[std::size_t(i)].name == row) {
            g.t.selected_item = i;
            break;
        }
    }
    const TItem* it = selected_record(g);
    if (!it) return;
    const char* category = category_line(it->kind);
    if (!category) return;
    // written over the caption's own room: a pick is made at every use of an item
    std::string& about = g.w.about_l.caption;
    about.clear();
    fill_into(about, g.tr("◆{n}個\r{category}"),
              {{"n", num(std::as_const(g.my).item_count[std::size_t(g.t.selected_item)])},
               {"category", g.tr(category)}});
}

void list_lMouseDown(Game& g) {
    show_item_info(g);
}

const TItem* selected_record(const Game& g) {
    const i32 i = g.t.selected_item;
    return i >= 0 && i < kItems ? &g.tables.item_table[std::size_t(i)] : nullptr;
}

}  // namespace sol
