// The item box: the two lists of what the hero holds, and the pick of one item in them.
#pragma once
#include "core/game.h"

namespace sol {

// The box's caption is its mode: the ordinary list (kinds up to 99) or the rare list.
inline constexpr const char* kOrdinaryList = N_("ITEM");
inline constexpr const char* kRareList = N_("REA ITEM");

// アイテム: opens the box on the ordinary list.
void item_bClick(Game& g);
// レアITEM: opens the box on the rare list.
void item_b2Click(Game& g);
// 戻る: closes the box.
void BitBtn5Click(Game& g);

// Hides the box and narrows the window back to the left column, as every handler that
// closes it does.
void close_item_box(Game& g);

// Fills list_l with the names of the held items of the box's mode, in item order.
void build_item_list(Game& g);
// The picked row: selected_item by its name (the last record of that name) and its count
// and category in about_l. Nothing happens while no row is picked.
void show_item_info(Game& g);
// A press or a release of the mouse over list_l.
void list_lMouseDown(Game& g);

// The item the hero last picked, or nullptr when selected_item lies outside the table.
const TItem* selected_record(const Game& g);

}  // namespace sol
