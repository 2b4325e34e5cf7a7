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
constexpr Where kPlaces[] = {
    {"start_box", Form::main, "タイトル"},   {nullptr, Form::main, "道で"},
    {"yes_box", Form::main, "はい／いいえ"}, {"list_box", Form::main, "アイテムの箱"},
    {"job_box", Form::main, "転生の箱"},     {nullptr, Form::story, "ストーリー"},
};

// Buttons whose caption the game sets as it goes, by what they do.
std::string_view name_of(const ControlRow& r) {
    const std::string_view name = r.name;
    if (name == "ken_b") return "剣（攻撃）";
    if (name == "tochi_b") return "土地のボタン（買う・宿・転生・契約）";
    if (name == "magic_b") return "回復の魔法";
    if (name == "list_l") return "アイテムを選ぶ";
    return r.caption;
}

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

std::string help_text(const std::string& save_file) {
    std::string out = "■ キー\n";
    for (const Where& pl : kPlaces) {
        out += "［" + std::string(pl.title) + "］\n";
        std::string jobs;
        for (const ControlRow& r : kControls) {
            if (r.form != pl.form || !inside(r, pl.box) || (!*r.keys && !*r.spare_keys)) continue;
            // the rebirth box's jobs: one line for the four rows of keys
            if (pl.box && std::string_view(pl.box) == "job_box" &&
                std::string_view(r.name) != "Button14") {
                jobs += (jobs.empty() ? "" : " ") + std::string(r.keys);
                continue;
            }
            out += "  " + button_keys_caption(r) + "：" + std::string(name_of(r)) + "\n";
        }
        if (!jobs.empty()) out += "  " + jobs + "：職業（上から順に、列ごと）\n";
    }
    out += "［どこでも］\n";
    for (const CommandKey& c : kCommandKeys)
        out += "  " + keys_caption(c.keys) + "：" + c.what +
               (c.story_only ? "（ストーリー）" : "") + "\n";
    out += "［ゲームパッド］\n";
    for (const PadButton& b : kPadButtons)
        out += "  " + std::string(b.button) + "：" + b.what + "\n";
    out += "\n■ セーブ\n";
    out += "  ウィンドウを閉じる時と、倒れた時に自動でセーブされます。\n";
    out += "  セーブファイル：" + save_file + "\n";
    out += "\n■ はじめての方へ\n";
    out += "  ・「もどる」で1mより手前まで戻ると、無料の宿屋で休めます（HPとMPが全回復）。\n";
    out += "  ・倒れると10m戻されます。\n";
    out += "  ・土地を買うと宿屋が建ち、そこで泊まれます。改造すると宿屋は立派に、\n";
    out += "    神殿では転生石で別の職業に転生できます。\n";
    out += "  ・戦闘中にウィンドウを閉じると、お金が半分になります。\n";
    return out;
}

const char* accessible_role(const ControlRow& r) {
    struct Role {
        std::string_view name;
        const char* role;
    };
    static constexpr Role kRoles[] = {
        {"cg", "敵やできごとの絵"},
        {"cg_bak", "絵の枠"},
        {"e_state_l", "敵の名前とレベル"},
        {"state_l", "ステータス"},
        {"exp_l", "経験値"},
        {"hp_l", "HP"},
        {"food_l", "食料"},
        {"moji_l", "メッセージ"},
        {"ken_b", "剣"},
        {"magic_b", "回復の魔法"},
        {"tochi_b", "土地のボタン"},
        {"list_l", "アイテム一覧"},
        {"about_l", "アイテムの説明"},
        {"moji_l2", "メッセージ"},
        {"combo_l", "コンボ"},
        {"nou_l", "ブレイン"},
        {"ten_l", "転生石"},
        {"gold_l", "お金"},
        {"rank_l", "ランク"},
        {"start_box", "タイトル"},
        {"op_cg", "タイトルの絵"},
        {"yes_box", "はい／いいえ"},
        {"job_box", "転生"},
        {"story.hai", "背景"},
        {"story.kao", "顔"},
        {"story.moji_l", "せりふ"},
    };
    for (const Role& x : kRoles)
        if (x.name == r.name) return x.role;
    switch (r.kind) {
        case Kind::icon:
            return "土地のしるし";
        case Kind::bar:
            return "ゲージ";
        case Kind::image:
            return "絵";
        default:
            return *r.caption ? r.caption : "表示";
    }
}

}  // namespace sol
