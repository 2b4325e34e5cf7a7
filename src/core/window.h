// A plain model of every control of the main window that the game reads or writes, under
// the controls' own names. The rules change it; the Qt window copies it onto its widgets.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"

namespace sol {

struct Control {
    bool visible = true;
    bool enabled = true;
    std::string caption;
    Color color = kBlack;    // text colour; for a bar, the bar's colour
    Color bgcolor = kWhite;  // background
    int left = 0, top = 0, width = 0, height = 0;
    i32 progress = 0, max_value = 100;  // bars (exp_l, hp_l, food_l)
    std::vector<std::string> rows;      // list_l
    int selected = -1;                  // list_l

    bool operator==(const Control&) const = default;
};

struct Window {
    Window();

    std::string caption = "ソルベリオン ver1.5";
    int width = 263;  // outer size the game sets: 263, or 373 with a box open
    int height = 342;
    bool visible = true;

    // the left column
    Control cg_bak, cg, e_state_l, state_l, exp_l, combo_l, hp_l, nou_l;
    Control house_cg, house_cg2, house_cg3, muhou_cg, ten_cg, ten_cg2, ten_cg3, numa, numa2, numa3,
        hatake_cg, hatake_cg2, haka_cg, haka_cg2;
    Control moji_l, go_b, back_b, tochi_b, tochi_b2, ken_b, magic_b, hatena_b, item_b, item_b2;
    Control Label2, food_l, ten_l, gold_l, rank_l;
    // the title box
    Control start_box, op_cg, BitBtn2, BitBtn3, Label1;
    // the yes/no box of offers
    Control yes_box, Button32, Button33;
    // the item box
    Control list_box, list_l, about_l, Button30, BitBtn5;
    // the rebirth box (its job buttons come with the jobs)
    Control job_box, moji_l2, Button14;

    Control* find(std::string_view name);
    const Control* find(std::string_view name) const;
    // The box a control lies in, or nullptr for the window itself.
    const Control* parent_of(const Control& c) const;
    std::string_view name_of(const Control& c) const;

    // Why a player could not click this control now: "hidden", "disabled", "covered", or
    // empty when it can be clicked.
    std::string_view blocked(const Control& c) const;

    bool operator==(const Window&) const = default;
};

// The fourteen land icons, in the order of the land table.
using LandIcon = Control Window::*;
extern const std::array<LandIcon, 14> kLandIcons;

}  // namespace sol
