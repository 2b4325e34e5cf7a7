/*
 * Builds the help as plain text and gives assistive technology a word for each control. The keys
 * are read at each call from the tables of controls, command keys and pad buttons, so a key
 * changed there shows here without an edit. help_text() walks the places in order and puts under
 * each the rows that inside() finds there, worded by name_of(). It translates as it writes, while
 * accessible_role() hands back an untranslated word for its caller to translate.
 */
#include "app/help.h"

#include <string_view>

#include "core/window.h"

namespace sol {
namespace {

// Where a button stands, by the box it lies in, in the order the help lists them.
struct Where {
    const char* box;  // nullptr: the play area itself
    Form form;
    const char* title;
};
// The order here is the order of the sections. A control with keys is listed only if its chain of
// parents meets one of these boxes, or if it has no parent at all, so a new box with buttons needs
// a row of its own.
constexpr Where kPlaces[] = {
    {"start_box", Form::main, N_("タイトル")},   {nullptr, Form::main, N_("道で")},
    {"yes_box", Form::main, N_("はい／いいえ")}, {"list_box", Form::main, N_("アイテムの箱")},
    {"job_box", Form::main, N_("転生の箱")},     {nullptr, Form::story, N_("ストーリー")},
};

// Buttons whose caption the game sets as it goes, by what they do.
const char* name_of(const ControlRow& r, const Words* words) {
    const std::string_view name = r.name;
    if (name == "ken_b") return tr(words, "剣（攻撃）");
    if (name == "tochi_b") return tr(words, "土地のボタン（買う・宿・転生・契約）");
    if (name == "magic_b") return tr(words, "回復の魔法");
    if (name == "list_l") return tr(words, "アイテムを選ぶ");
    return tr(words, r.caption);
}

// Climbs the chain of parents, so a button in a panel that itself lies in list_box counts as
// inside list_box. With no box only a row without a parent matches, which keeps the buttons of the
// boxes out of the sections that have none.
bool inside(const ControlRow& r, const char* box) {
    if (!box) return !r.parent;
    for (const ControlRow* p = &r; p;) {
        if (!p->parent) return box == nullptr;
        if (box && std::string_view(p->parent) == box) return true;
        p = control_row(p->parent);
    }
    return false;
}

}  // namespace

std::string help_text(const std::string& save_file, const Words* words) {
    std::string out = std::string(tr(words, "■ キー")) + "\n";
    for (const Where& pl : kPlaces) {
        out += fill(tr(words, "［{place}］"), {{"place", tr(words, pl.title)}}) + "\n";
        std::string jobs;
        for (const ControlRow& r : kControls) {
            // A row without keys holds empty strings here, not null pointers. A row with just a
            // spare key is still listed.
            if (r.form != pl.form || !inside(r, pl.box) || (!*r.keys && !*r.spare_keys)) continue;
            // the rebirth box's jobs: one line for the four rows of keys
            if (pl.box && std::string_view(pl.box) == "job_box" &&
                std::string_view(r.name) != "Button14") {
                jobs += (jobs.empty() ? "" : " ") + std::string(r.keys);
                continue;
            }
            out += "  " +
                   fill(tr(words, "{keys}：{what}"),
                        {{"keys", button_keys_caption(r, words)}, {"what", name_of(r, words)}}) +
                   "\n";
        }
        // Held back until all rows have been seen, so this line comes after the box's other
        // button. Keys "1", "2" and "3" would show as "1 2 3".
        if (!jobs.empty())
            out += "  " + fill(tr(words, "{keys}：職業（上から順に、列ごと）"), {{"keys", jobs}}) +
                   "\n";
    }
    out += fill(tr(words, "［{place}］"), {{"place", tr(words, "どこでも")}}) + "\n";
    for (const CommandKey& c : kCommandKeys)
        out += "  " +
               fill(tr(words, c.story_only ? "{keys}：{what}（ストーリー）" : "{keys}：{what}"),
                    {{"keys", keys_caption(c.keys)}, {"what", tr(words, c.what)}}) +
               "\n";
    out += fill(tr(words, "［{place}］"), {{"place", tr(words, "ゲームパッド")}}) + "\n";
    for (const PadButton& b : kPadButtons)
        out +=
            "  " +
            fill(tr(words, "{keys}：{what}"), {{"keys", b.button}, {"what", tr(words, b.what)}}) +
            "\n";
    out += "\n" + std::string(tr(words, "■ セーブ")) + "\n";
    out += "  " +
           std::string(tr(words, "ウィンドウを閉じる時と、倒れた時に自動でセーブされます。")) +
           "\n";
    out += "  " + fill(tr(words, "セーブファイル：{file}"), {{"file", save_file}}) + "\n";
    out += "\n" + std::string(tr(words, "■ はじめての方へ")) + "\n";
    // each fact a bullet of its own; a fact of two lines goes on with an indent of four
    for (const char* fact :
         {N_("・「もどる」で1mより手前まで戻ると、無料の宿屋で休めます（HPとMPが全回復）。"),
          N_("・倒れると10m戻されます。"),
          N_("・土地を買うと宿屋が建ち、そこで泊まれます。改造すると宿屋は立派に、\n"
             "    神殿では転生石で別の職業に転生できます。"),
          N_("・戦闘中にウィンドウを閉じると、お金が半分になります。")})
        out += "  " + std::string(tr(words, fact)) + "\n";
    return out;
}

// The name decides before the kind: a picture or gauge with a row in kRoles gets that role, and
// the general word for its kind serves the others. A kind without a word here falls back to the
// caption, then to a general word when the caption is empty.
const char* accessible_role(const ControlRow& r) {
    struct Role {
        std::string_view name;
        const char* role;
    };
    static constexpr Role kRoles[] = {
        {"cg", N_("敵やできごとの絵")},
        {"cg_bak", N_("絵の枠")},
        {"e_state_l", N_("敵の名前とレベル")},
        {"state_l", N_("ステータス")},
        {"exp_l", N_("経験値")},
        {"hp_l", N_("HP")},
        {"food_l", N_("食料")},
        {"moji_l", N_("メッセージ")},
        {"ken_b", N_("剣")},
        {"magic_b", N_("回復の魔法")},
        {"tochi_b", N_("土地のボタン")},
        {"list_l", N_("アイテム一覧")},
        {"about_l", N_("アイテムの説明")},
        {"moji_l2", N_("メッセージ")},
        {"combo_l", N_("コンボ")},
        {"nou_l", N_("ブレイン")},
        {"ten_l", N_("転生石")},
        {"gold_l", N_("お金")},
        {"rank_l", N_("ランク")},
        {"start_box", N_("タイトル")},
        {"op_cg", N_("タイトルの絵")},
        {"yes_box", N_("はい／いいえ")},
        {"job_box", N_("転生")},
        {"story.hai", N_("背景")},
        {"story.kao", N_("顔")},
        {"story.moji_l", N_("せりふ")},
    };
    for (const Role& x : kRoles)
        if (x.name == r.name) return x.role;
    switch (r.kind) {
        case Kind::icon:
            return N_("土地のしるし");
        case Kind::bar:
            return N_("ゲージ");
        case Kind::image:
            return N_("絵");
        default:
            return *r.caption ? r.caption : N_("表示");
    }
}

}  // namespace sol
