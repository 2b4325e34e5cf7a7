#include "core/window.h"

namespace sol {
namespace {

struct Entry {
    const char* name;
    Control Window::*member;
    Control Window::*parent;  // nullptr: the window itself
};

#define TOP(n) \
    { #n, &Window::n, nullptr }
#define IN(n, p) \
    { #n, &Window::n, &Window::p }
// Boxes come after the controls they may lie over: a box covers what is listed before it.
const Entry kEntries[] = {
    TOP(cg_bak),
    TOP(cg),
    TOP(e_state_l),
    TOP(state_l),
    TOP(exp_l),
    TOP(combo_l),
    TOP(hp_l),
    TOP(nou_l),
    TOP(house_cg),
    TOP(house_cg2),
    TOP(house_cg3),
    TOP(muhou_cg),
    TOP(ten_cg),
    TOP(ten_cg2),
    TOP(ten_cg3),
    TOP(numa),
    TOP(numa2),
    TOP(numa3),
    TOP(hatake_cg),
    TOP(hatake_cg2),
    TOP(haka_cg),
    TOP(haka_cg2),
    TOP(moji_l),
    TOP(go_b),
    TOP(back_b),
    TOP(tochi_b),
    TOP(tochi_b2),
    TOP(ken_b),
    TOP(magic_b),
    TOP(hatena_b),
    TOP(item_b),
    TOP(item_b2),
    TOP(Label2),
    TOP(food_l),
    TOP(ten_l),
    TOP(gold_l),
    TOP(rank_l),
    TOP(yes_box),
    IN(Button32, yes_box),
    IN(Button33, yes_box),
    TOP(list_box),
    IN(list_l, list_box),
    IN(about_l, list_box),
    IN(Button30, list_box),
    IN(BitBtn5, list_box),
    TOP(job_box),
    IN(moji_l2, job_box),
    IN(Button14, job_box),
    TOP(start_box),
    IN(op_cg, start_box),
    IN(BitBtn2, start_box),
    IN(BitBtn3, start_box),
    IN(Label1, start_box),
};
#undef TOP
#undef IN

const Entry* entry_of(const Window& w, const Control& c) {
    for (const Entry& e : kEntries)
        if (&(w.*e.member) == &c) return &e;
    return nullptr;
}

void place(Control& c, int l, int t, int w, int h) {
    c.left = l;
    c.top = t;
    c.width = w;
    c.height = h;
}

}  // namespace

const std::array<LandIcon, 14> kLandIcons = {
    &Window::house_cg,  &Window::house_cg2,  &Window::house_cg3, &Window::muhou_cg, &Window::ten_cg,
    &Window::ten_cg2,   &Window::ten_cg3,    &Window::numa,      &Window::numa2,    &Window::numa3,
    &Window::hatake_cg, &Window::hatake_cg2, &Window::haka_cg,   &Window::haka_cg2};

Window::Window() {
    place(cg_bak, 0, 0, 121, 121);
    cg_bak.bgcolor = kBlack;
    place(cg, 0, 0, 120, 120);
    cg.bgcolor = kBlack;
    place(e_state_l, 0, 0, 101, 25);
    e_state_l.color = 0xFF00FF;
    place(state_l, 121, 0, 133, 121);
    state_l.color = 0x01FED1;
    state_l.bgcolor = kBlack;
    place(exp_l, 180, 14, 73, 9);
    exp_l.color = 0x0080C0;
    exp_l.bgcolor = 0x400080;
    place(combo_l, 172, 35, 81, 13);
    combo_l.color = 0xFF80FF;
    combo_l.visible = false;
    place(hp_l, 128, 60, 125, 11);
    hp_l.color = 0xFFD200;
    hp_l.bgcolor = 0x880000;
    place(nou_l, 177, 72, 76, 13);
    nou_l.color = kRed;
    nou_l.visible = false;
    for (LandIcon icon : kLandIcons) {
        place(this->*icon, 220, 84, 30, 30);
        (this->*icon).visible = false;
    }
    place(moji_l, 0, 124, 253, 49);
    moji_l.color = 0x3A5858;
    moji_l.caption = "どうする？";
    place(go_b, 0, 176, 125, 25);
    go_b.caption = "すすむ";
    place(back_b, 0, 200, 125, 25);
    back_b.caption = "もどる";
    place(tochi_b, 0, 224, 125, 25);
    place(tochi_b2, 0, 248, 125, 25);
    tochi_b2.caption = "この土地を改造する";
    tochi_b2.visible = false;
    place(ken_b, 128, 176, 125, 25);
    place(magic_b, 128, 200, 125, 25);
    magic_b.visible = false;
    place(hatena_b, 128, 224, 125, 25);
    hatena_b.caption = "エクストラ(MP-5)";
    hatena_b.visible = false;
    place(item_b, 128, 248, 65, 25);
    item_b.caption = "アイテム";
    item_b.visible = false;
    place(item_b2, 192, 248, 61, 25);
    item_b2.caption = "レアITEM";
    item_b2.visible = false;
    place(Label2, 0, 274, 253, 12);
    Label2.caption = "食料：";
    Label2.color = 0x00FFAC;
    Label2.bgcolor = 0x002466;
    place(food_l, 32, 276, 217, 8);
    food_l.bgcolor = 0x000C1A;
    food_l.color = 0x00FFFF;
    place(ten_l, 0, 287, 125, 13);
    ten_l.color = 0x00FFFF;
    ten_l.bgcolor = 0x004080;
    place(gold_l, 128, 287, 125, 13);
    gold_l.color = 0xFFFF80;
    gold_l.bgcolor = 0xF50A9D;
    place(rank_l, 0, 302, 253, 12);
    rank_l.color = kWhite;
    rank_l.bgcolor = 0xEE81FE;

    place(yes_box, 0, 176, 125, 97);
    yes_box.visible = false;
    place(Button32, 8, 18, 109, 33);
    Button32.caption = "はい";
    place(Button33, 8, 56, 109, 33);
    Button33.caption = "いいえ";

    place(list_box, 256, 0, 109, 317);
    list_box.visible = false;
    list_box.caption = "ITEM";
    place(list_l, 4, 12, 101, 213);
    list_l.color = 0x00FFAC;
    list_l.bgcolor = kBlack;
    place(about_l, 4, 228, 101, 33);
    about_l.color = 0x283E3E;
    place(Button30, 4, 264, 101, 25);
    Button30.caption = "OK";
    place(BitBtn5, 4, 292, 101, 21);
    BitBtn5.caption = "戻る";

    place(job_box, 0, 0, 365, 286);
    job_box.visible = false;
    place(moji_l2, 4, 232, 253, 49);
    moji_l2.color = 0x3A5858;
    place(Button14, 284, 252, 77, 25);
    Button14.caption = "戻る";

    place(start_box, 0, 0, 257, 317);
    start_box.bgcolor = kBlack;
    place(op_cg, 4, 8, 249, 249);
    op_cg.bgcolor = kBlack;
    place(BitBtn2, 4, 268, 125, 29);
    BitBtn2.caption = "COUTINUE";
    place(BitBtn3, 132, 268, 121, 29);
    BitBtn3.caption = "NEW GAME";
    place(Label1, 4, 299, 249, 14);
    Label1.caption = "夜の街道 500m、その果てに騎士が待つ";
    Label1.color = 0x00FFFF;
    Label1.bgcolor = 0x0080C0;
}

Control* Window::find(std::string_view name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return &(this->*e.member);
    return nullptr;
}

const Control* Window::find(std::string_view name) const {
    return const_cast<Window*>(this)->find(name);
}

const Control* Window::parent_of(const Control& c) const {
    const Entry* e = entry_of(*this, c);
    return e && e->parent ? &(this->*e->parent) : nullptr;
}

std::string_view Window::name_of(const Control& c) const {
    const Entry* e = entry_of(*this, c);
    return e ? e->name : "";
}

std::string_view Window::blocked(const Control& c) const {
    if (!visible) return "hidden";
    int x = c.left, y = c.top;
    for (const Control* p = &c; p; p = parent_of(*p)) {
        if (!p->visible) return "hidden";
        if (!p->enabled) return "disabled";
        if (p != &c) {
            x += p->left;
            y += p->top;
        }
    }
    // A visible box listed after the control's own box lies over it where they meet.
    const Control* own = parent_of(c);
    const Control& top_level = own ? *own : c;
    bool after = false;
    for (const Entry& e : kEntries) {
        const Control& box = this->*e.member;
        if (&box == &top_level) {
            after = true;
            continue;
        }
        if (!after || e.parent || !box.visible) continue;
        bool is_box = e.member == &Window::yes_box || e.member == &Window::list_box ||
                      e.member == &Window::job_box || e.member == &Window::start_box;
        if (!is_box) continue;
        bool overlap = x < box.left + box.width && box.left < x + c.width &&
                       y < box.top + box.height && box.top < y + c.height;
        if (overlap) return "covered";
    }
    return {};
}

}  // namespace sol
