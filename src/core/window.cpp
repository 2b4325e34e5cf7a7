/*
 * Describes the controls of both windows in one table and answers questions about them: which
 * control a name or key means, and whether it can be used now. The Window constructor copies the
 * starting values of each row into a live Control and stores the row's index there. From then on
 * position, visibility and enabling are read from the Control, while name, kind, parent and keys
 * still come from the row. Row order matters, because a box must precede its contents and later
 * boxes lie over earlier controls. Keys that no control of a window lists are left for the
 * commands.
 */
#include "core/window.h"

#include <unordered_map>

namespace sol {
namespace {

constexpr Color kLime = 0x00FF00;

// The name scripts use, the window, the control in the model.
#define MAIN(n) .name = #n, .form = Form::main, .of = [](Window& w) -> Control& { return w.n; }
// The prefix keeps names unique across the windows: moji_l and Timer1 exist in both, so the
// story's are found as "story.moji_l" and "story.Timer1".
#define STORY(n) \
    .name = "story." #n, .form = Form::story, .of = [](Window& w) -> Control& { return w.story.n; }
// A job button of the rebirth box, 77 x 25, with its hint and its key: the box's four
// columns are the keyboard's four rows (1..7, Q..I, A..K, Z..V).
#define JOB(n, box, l, t, cap, tip, key)                                                       \
    {                                                                                          \
        MAIN(n), .parent = box, .kind = Kind::button, .place = {l, t, 77, 25}, .caption = cap, \
                 .hint = tip, .keys = key                                                      \
    }

constexpr Font kBold{12, true};
constexpr Font kBold13{13, true};
constexpr Font kBadge{13, true, true};

// Every control of the two windows, in the order they lie over each other (later ones on
// top): a box covers the controls listed before it where they meet.
const ControlRow kRows[] = {
    // ---- the main window TForm1: the left column
    {MAIN(cg_bak), .kind = Kind::panel, .place = {0, 0, 121, 121}, .bgcolor = kBlack},
    {MAIN(cg), .kind = Kind::image, .place = {0, 0, 120, 120}, .bgcolor = kBlack},
    {MAIN(e_state_l), .kind = Kind::label, .place = {0, 0, 101, 25}, .color = 0xFF00FF,
     .font = {11, true}, .wrap = true, .transparent = true},
    {MAIN(state_l), .kind = Kind::label, .place = {121, 0, 133, 121}, .color = 0x01FED1,
     .bgcolor = kBlack, .font = kBold, .wrap = true},
    {MAIN(exp_l), .kind = Kind::bar, .place = {180, 14, 73, 9}, .color = 0x0080C0,
     .bgcolor = 0x400080},
    {MAIN(combo_l), .kind = Kind::label, .place = {172, 35, 81, 13}, .color = 0xFF80FF,
     .font = kBadge, .align = Align::right, .transparent = true, .visible = false},
    {MAIN(hp_l), .kind = Kind::bar, .place = {128, 60, 125, 11}, .color = 0xFFD200,
     .bgcolor = 0x880000},
    {MAIN(nou_l), .kind = Kind::label, .place = {177, 72, 76, 13}, .color = kRed, .font = kBadge,
     .align = Align::right, .transparent = true, .visible = false},
    // the land icons, all at one spot, at most one shown
    {MAIN(house_cg), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(house_cg2), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(house_cg3), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(muhou_cg), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(ten_cg), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(ten_cg2), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(ten_cg3), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(numa), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(numa2), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(numa3), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(hatake_cg), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(hatake_cg2), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(haka_cg), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(haka_cg2), .kind = Kind::icon, .place = {220, 84, 30, 30}, .visible = false},
    {MAIN(moji_l), .kind = Kind::label, .place = {0, 124, 253, 49}, .caption = N_("どうする？"),
     .color = 0x3A5858, .font = kBold, .wrap = true},
    // Enter is すすむ's only while the item box, whose OK takes it, is away
    {MAIN(go_b), .kind = Kind::button, .place = {0, 176, 125, 25}, .caption = N_("すすむ"),
     .keys = "Space", .spare_keys = "Return"},
    {MAIN(back_b), .kind = Kind::button, .place = {0, 200, 125, 25}, .caption = N_("もどる"),
     .keys = "B"},
    {MAIN(tochi_b), .kind = Kind::button, .place = {0, 224, 125, 25}, .keys = "L"},
    {MAIN(tochi_b2), .kind = Kind::button, .place = {0, 248, 125, 25},
     .caption = N_("この土地を改造する"), .visible = false, .keys = "U"},
    {MAIN(ken_b), .kind = Kind::button, .place = {128, 176, 125, 25}, .keys = "K",
     .spare_keys = "Space Return", .spare_when = N_("すすむが無い時")},
    {MAIN(magic_b), .kind = Kind::button, .place = {128, 200, 125, 25}, .visible = false,
     .keys = "M"},
    {MAIN(hatena_b), .kind = Kind::button, .place = {128, 224, 125, 25},
     .caption = N_("エクストラ(MP-5)"), .visible = false, .keys = "X"},
    {MAIN(item_b), .kind = Kind::button, .place = {128, 248, 65, 25}, .caption = N_("アイテム"),
     .visible = false, .keys = "I"},
    {MAIN(item_b2), .kind = Kind::button, .place = {192, 248, 61, 25}, .caption = N_("レアITEM"),
     .visible = false, .keys = "R"},
    {MAIN(Label2), .kind = Kind::label, .place = {0, 274, 253, 12}, .caption = N_("食料："),
     .color = 0x00FFAC, .bgcolor = 0x002466, .font = kBold},
    {MAIN(food_l), .kind = Kind::bar, .place = {32, 276, 217, 8}, .color = 0x00FFFF,
     .bgcolor = 0x000C1A},
    {MAIN(ten_l), .kind = Kind::label, .place = {0, 287, 125, 13}, .color = 0x00FFFF,
     .bgcolor = 0x004080, .font = kBold13},
    {MAIN(gold_l), .kind = Kind::label, .place = {128, 287, 125, 13}, .color = 0xFFFF80,
     .bgcolor = 0xF50A9D, .font = kBold13},
    {MAIN(rank_l), .kind = Kind::label, .place = {0, 302, 253, 12}, .color = kWhite,
     .bgcolor = 0xEE81FE, .font = kBold, .align = Align::centre},

    // ---- the yes/no box of offers, over the left buttons
    {MAIN(yes_box), .kind = Kind::box, .place = {0, 176, 125, 97}, .visible = false},
    {MAIN(Button32), .parent = "yes_box", .kind = Kind::button, .place = {8, 18, 109, 33},
     .caption = N_("はい"), .keys = "Y"},
    {MAIN(Button33), .parent = "yes_box", .kind = Kind::button, .place = {8, 56, 109, 33},
     .caption = N_("いいえ"), .keys = "N"},

    // ---- the item box, right of the column
    {MAIN(list_box), .kind = Kind::box, .place = {256, 0, 109, 317}, .caption = N_("ITEM"),
     .visible = false},
    {MAIN(list_l), .parent = "list_box", .kind = Kind::list, .place = {4, 12, 101, 213},
     .color = 0x00FFAC, .bgcolor = kBlack, .font = {11, true}, .keys = "Up Down Home End"},
    {MAIN(about_l), .parent = "list_box", .kind = Kind::label, .place = {4, 228, 101, 33},
     .color = 0x283E3E, .font = kBold, .wrap = true},
    {MAIN(Button30), .parent = "list_box", .kind = Kind::button, .place = {4, 264, 101, 25},
     .caption = N_("OK"), .keys = "O Return"},
    {MAIN(BitBtn5), .parent = "list_box", .kind = Kind::bitbtn, .place = {4, 292, 101, 21},
     .caption = N_("戻る"), .keys = "Escape"},

    // ---- the rebirth box over the play area: the basic jobs, then the three groups
    {MAIN(job_box), .kind = Kind::box, .place = {0, 0, 365, 286}, .visible = false},
    JOB(Button2, "job_box", 4, 20, "ナイト", N_("攻撃力が上がります。"), "1"),
    JOB(Button6, "job_box", 4, 45, "拳法家", N_("クリティカルが出やすくなります"), "2"),
    JOB(bb, "job_box", 4, 70, "シスター", N_("回復力が増します"), "3"),
    JOB(Button7, "job_box", 4, 95, "ウィザードリィ", N_("【エクストラ】で攻撃魔法が使えます。"),
        "4"),
    JOB(Button4, "job_box", 4, 120, "盗賊", N_("回復アイテムを発見しやすくなります。"), "5"),
    JOB(Button8, "job_box", 4, 145, "野生児", N_("落とし穴を避けることができます"), "6"),
    JOB(Button43, "job_box", 4, 170, "山師", N_("お腹が減らなくなる。"), "7"),
    {MAIN(job_b), .parent = "job_box", .kind = Kind::box, .place = {84, 4, 85, 224},
     .caption = N_("上級職")},
    JOB(Button13, "job_b", 4, 16, "アーサー", N_("攻撃に長けています"), "Q"),
    JOB(Button10, "job_b", 4, 41, "エンジェル", N_("回復魔法に長け、歩くたびに回復してゆきます"),
        "W"),
    JOB(Button11, "job_b", 4, 66, "影", N_("【エクストラ】で竜言語魔法を使えます。"), "E"),
    JOB(buttun, "job_b", 4, 91, "ハンター", N_("取得金額を1.5倍にします。"), "R"),
    JOB(Button22, "job_b", 4, 116, "死神", N_("20%の確率で敵を即死させます。"), "T"),
    JOB(Button12, "job_b", 4, 141, "ＴＯＲＡ",
        N_("【エクストラ】で敵と自分のＨＰを入れ替えてしまえます。"), "Y"),
    JOB(Button44, "job_b", 4, 166, "山姥", N_("食料が少ないほど攻撃力が上がる。"), "U"),
    JOB(job_b6, "job_b", 4, 191, "コギャル", N_("食料が多いほど防御力が上がる。"), "I"),
    {MAIN(job_b2), .parent = "job_box", .kind = Kind::box, .place = {172, 4, 85, 224},
     .caption = N_("Ｓ級職")},
    JOB(Button5, "job_b2", 4, 16, "拳を極めし者", N_("二回攻撃がたまにできるようになります"), "A"),
    JOB(Button21, "job_b2", 4, 41, "暗黒剣士",
        N_("攻撃時ダメージを受ける代わりに、威力を増して攻撃します"), "S"),
    JOB(Button23, "job_b2", 4, 66, "シド", N_("通常の敵からもアイテムを取得できる可能性を生みます"),
        "D"),
    JOB(Button24, "job_b2", 4, 91, "VOMACT", N_("土地の地価を全て半額にします。"), "F"),
    JOB(Button9, "job_b2", 4, 116, "ﾈｸﾛﾏﾝｻｰ", N_("死んでも数分の１の確率で蘇ります"), "G"),
    JOB(job_ex_b, "job_b2", 4, 141, "ソルベリオン", N_("稀に敵の攻撃をはね返します"), "H"),
    JOB(job_b4, "job_b2", 4, 166, "従者",
        N_("攻撃時、経験値を吸収する。また、扉を開く事を許された唯一のジョブ"), "J"),
    JOB(job_b3, "job_b2", 4, 191, "侍", N_("エクストラで逃亡でき、「もどる」が２ｍずつ移動"), "K"),
    {MAIN(job_b5), .parent = "job_box", .kind = Kind::box, .place = {260, 4, 85, 224},
     .caption = N_("SS級職")},
    JOB(Button35, "job_b5", 4, 16, "悪魔",
        N_("ＬＶＵＰ時、食料最大値が1減り、Pointが10点加算される。"), "Z"),
    JOB(Button36, "job_b5", 4, 41, "Ｍ法継承者", N_("エクストラで敵のＨＰを半分にします。"), "X"),
    JOB(Button37, "job_b5", 4, 66, "鬼", N_("ＨＰは攻撃毎33%減り、攻撃力は3倍になる。"), "C"),
    JOB(Button38, "job_b5", 4, 91, "＜レイディ＞", N_("？？？？"), "V"),
    {MAIN(moji_l2), .parent = "job_box", .kind = Kind::label, .place = {4, 232, 253, 49},
     .color = 0x3A5858, .font = kBold, .wrap = true},
    {MAIN(Button14), .parent = "job_box", .kind = Kind::button, .place = {284, 252, 77, 25},
     .caption = N_("戻る"), .keys = "Escape"},

    // ---- the title box over the whole client area
    {MAIN(start_box), .kind = Kind::frame, .place = {0, 0, 257, 317}, .bgcolor = kBlack},
    {MAIN(op_cg), .parent = "start_box", .kind = Kind::image, .place = {4, 8, 249, 249},
     .bgcolor = kBlack},
    // kept: the title's "COUTINUE", as the game has always spelt it
    {MAIN(BitBtn2), .parent = "start_box", .kind = Kind::bitbtn, .place = {4, 268, 125, 29},
     .caption = N_("COUTINUE"), .keys = "Space Return C"},
    {MAIN(BitBtn3), .parent = "start_box", .kind = Kind::bitbtn, .place = {132, 268, 121, 29},
     .caption = N_("NEW GAME"), .keys = "N"},
    {MAIN(Label1), .parent = "start_box", .kind = Kind::label, .place = {4, 299, 249, 14},
     .caption = N_("夜の街道 500m、その果てに騎士が待つ"), .color = 0x00FFFF, .bgcolor = 0x0080C0,
     .font = kBold},

    // ---- the main window's timers
    {MAIN(Timer1), .kind = Kind::timer, .interval = 10},
    {MAIN(Timer2), .kind = Kind::timer, .interval = 5},

    // ---- the story window TForm2
    {STORY(hai), .kind = Kind::image, .place = {132, 4, 300, 200}, .bgcolor = kBlack},
    {STORY(kao), .kind = Kind::image, .place = {0, 180, 128, 128}, .bgcolor = kBlack},
    {STORY(moji_l), .kind = Kind::label, .place = {132, 208, 301, 97}, .color = kLime,
     .bgcolor = kBlack, .font = {19, true}, .wrap = true},
    {STORY(ok_b), .kind = Kind::button, .place = {344, 276, 89, 29}, .caption = N_("OK"),
     .font = {12, true, true}, .visible = false, .keys = "Space Return O"},
    {STORY(Timer1), .kind = Kind::timer, .enabled = false, .interval = 100},
};
#undef MAIN
#undef STORY
#undef JOB

// Whether `key` is one of the space-separated names of `ks`.
bool in_list(std::string_view ks, std::string_view key) {
    // Whole names are compared, so "Up" does not match inside another name. For the last name sp
    // is npos and substr takes the rest; the loop must stop there, as npos + 1 would wrap to 0 and
    // remove nothing. An empty list matches no key.
    while (!ks.empty()) {
        const std::size_t sp = ks.find(' ');
        if (ks.substr(0, sp) == key) return true;
        if (sp == std::string_view::npos) break;
        ks.remove_prefix(sp + 1);
    }
    return false;
}

// These are the two kinds that can hide what lies beneath them; an image or panel never makes a
// control "covered".
bool is_box(const ControlRow& r) {
    return r.kind == Kind::box || r.kind == Kind::frame;
}

// A press looks a name up: the names are told apart by their length and their first and
// last two letters (Button12 from Button13 and Button32), cheaper to take than a general
// hash of every letter; the few that share them are told apart by the whole name.
struct NameHash {
    // Shifts bind tighter than ^, so length and letters are each moved to their place before being
    // mixed. Button2 and BitBtn2 collide, both having 7 letters, a first B and a final n2; the
    // map's comparison of whole names separates them. Names shorter than two letters return early
    // because size() - 2 would wrap.
    std::size_t operator()(std::string_view s) const {
        if (s.size() < 2) return s.size();
        // Going through unsigned char keeps a byte above 127 from being sign-extended over the
        // other parts of the hash.
        auto at = [&](std::size_t i) { return std::size_t(static_cast<unsigned char>(s[i])); };
        return s.size() ^ at(0) << 8 ^ at(s.size() - 2) << 16 ^ at(s.size() - 1) << 24;
    }
};

// Names, boxes and outermost boxes by row, worked out once.
struct Index {
    // The keys are views of the names in kRows, which lives as long as the program, so nothing is
    // copied.
    std::unordered_map<std::string_view, int, NameHash> by_name;
    std::vector<int> parent;  // row of the box it lies in, or -1
    std::vector<int> outer;   // row of its outermost box, or its own row
    std::vector<int> covers;  // rows of the boxes and frames that lie in no box, in order
    // by row, the boxes of `covers` that may lie over it: those of its window listed after
    // its outermost box
    std::vector<std::vector<int>> over;
    // built once, apart from the look-ups, which are made many times a press
    [[gnu::noinline]] Index() {
        const int n = int(std::size(kRows));
        // All names go in before any parent is looked up. emplace keeps the first of two equal
        // names, so a repeated name would leave the later row unreachable by name.
        for (int i = 0; i < n; ++i) by_name.emplace(kRows[i].name, i);
        for (int i = 0; i < n; ++i) {
            // a box is listed before what it holds, so its own outermost box is known
            const int p = kRows[i].parent ? by_name.at(kRows[i].parent) : -1;
            // A parent name that is in no row makes at() throw.
            parent.push_back(p);
            // Works for any depth because the parent's entry is already final. Button13 lies in
            // job_b, which lies in job_box: its parent is the row of job_b, its outer the row of
            // job_box.
            outer.push_back(p < 0 ? i : outer[std::size_t(p)]);
            // Inner boxes such as job_b are left out, as they move and hide with the box around
            // them.
            if (p < 0 && is_box(kRows[i])) covers.push_back(i);
        }
        for (int i = 0; i < n; ++i) {
            // Every row gets a list, even an empty one, so that over can be indexed by row. For
            // Button32 in yes_box it holds list_box, job_box and start_box; yes_box itself is not
            // later than its own row and drops out.
            std::vector<int>& o = over.emplace_back();
            for (const int b : covers)
                if (b > outer[std::size_t(i)] && kRows[b].form == kRows[i].form) o.push_back(b);
        }
    }
};

const Index& index() {
    // Built on the first call and shared from then on; it depends only on kRows, so moving or
    // hiding controls never makes it stale.
    static const Index ix;
    return ix;
}

}  // namespace

const std::span<const ControlRow> kControls(kRows);

// The row returned belongs to the static table and stays valid; an unknown name gives null.
const ControlRow* control_row(std::string_view name) {
    const auto& m = index().by_name;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &kRows[it->second];
}

bool has_key(const ControlRow& r, std::string_view key) {
    return in_list(r.keys, key);
}

// Kept apart from has_key because control_for_key ranks a spare key below a control's own.
bool has_spare_key(const ControlRow& r, std::string_view key) {
    return in_list(r.spare_keys, key);
}

// Picks one control among those of the window that list the key. The first owner that is not
// blocked wins at once; failing that an owner that is disabled or covered, then a spare holder
// that is not hidden, then the first match of any sort. The result can therefore still be blocked:
// it tells which control the key means, not that a press would work. Null means an empty key or
// one that no row of this window lists.
const ControlRow* control_for_key(const Window& w, Form form, std::string_view key) {
    if (key.empty()) return nullptr;
    // The row's accessor takes a non-const Window; nothing is written through it here.
    Window& m = const_cast<Window&>(w);
    const ControlRow* first = nullptr;
    const ControlRow* shown = nullptr;
    const ControlRow* spare = nullptr;
    for (const ControlRow& r : kRows) {
        if (r.form != form) continue;
        const bool own = has_key(r, key);
        if (!own && !has_spare_key(r, key)) continue;
        const std::string_view why = w.blocked(r.of(m));
        if (own && why.empty()) return &r;
        // A visible owner keeps its key even while blocked. With go_b shown but disabled, Space
        // stays with go_b and does not slip through to ken_b, which has it only as a spare.
        if (own && why != "hidden" && !shown) shown = &r;
        // When Button30 and BitBtn2 both come back hidden, Return has no usable owner and goes to
        // go_b, or to ken_b once go_b is hidden too. Table order decides between the two.
        if (!own && why != "hidden" && !spare) spare = &r;
        if (!first) first = &r;
    }
    if (shown) return shown;
    if (spare) return spare;
    return first;
}

// The Ctrl+ prefix is set aside so that the rest can be looked up alone: "Ctrl+Minus" becomes
// "Ctrl+-". A name without an entry is shown as it stands, so "B" stays "B".
std::string key_caption(std::string_view key) {
    struct Name {
        std::string_view key, caption;
    };
    static constexpr Name kNames[] = {
        {"Return", "Enter"}, {"Plus", "+"}, {"Equal", "="},    {"Minus", "-"},
        {"Up", "↑"},         {"Down", "↓"}, {"Escape", "Esc"},
    };
    std::string out;
    if (key.substr(0, 5) == "Ctrl+") {
        out = "Ctrl+";
        key.remove_prefix(5);
    }
    for (const Name& n : kNames)
        if (n.key == key) return out + std::string(n.caption);
    return out + std::string(key);
}

// Turns "Space Return" into "Space / Enter". Names must be parted by exactly one space, since a
// second would produce an empty caption between two slashes.
std::string keys_caption(std::string_view keys) {
    std::string out;
    while (!keys.empty()) {
        const std::size_t sp = keys.find(' ');
        if (!out.empty()) out += " / ";
        out += key_caption(keys.substr(0, sp));
        if (sp == std::string_view::npos) break;
        keys.remove_prefix(sp + 1);
    }
    return out;
}

// For ken_b this gives "K（すすむが無い時は Space / Enter も）", the condition coming from spare_when. go_b
// has a spare key without a condition, so its keys are simply joined as "Space / Enter". The spare
// texts are tested by their first character and must be empty strings, not null, when unused.
std::string button_keys_caption(const ControlRow& r, const Words* words) {
    std::string k = keys_caption(r.keys);
    if (!*r.spare_keys) return k;
    const std::string spare = keys_caption(r.spare_keys);
    if (*r.spare_when)
        return fill(tr(words, "{keys}（{when}は {spare} も）"),
                    {{"keys", k}, {"when", tr(words, r.spare_when)}, {"spare", spare}});
    return k + (k.empty() ? "" : " / ") + spare;
}

namespace {

// The bool is story_only: with it set, command_for_key offers the command in the story window
// alone. Two names in one entry are alternatives for the same command.
const CommandKey kCommands[] = {
    {Command::close_story, "Escape", true, N_("ストーリーを閉じる")},
    {Command::quit, "Ctrl+Q", false, N_("セーブして終わる")},
    {Command::help, "F1", false, N_("ヘルプ")},
    {Command::settings, "F2", false, N_("設定")},
    {Command::full_screen, "F11", false, N_("全画面")},
    {Command::zoom_in, "Ctrl+Plus Ctrl+Equal", false, N_("大きく表示")},
    {Command::zoom_out, "Ctrl+Minus", false, N_("小さく表示")},
    {Command::zoom_reset, "Ctrl+0", false, N_("元の大きさ")},
};

}  // namespace

const std::span<const CommandKey> kCommandKeys(kCommands);

namespace {

// The second column uses the key names of the control rows, where a name may have several owners:
// Y belongs to Button32 in the yes/no box and to Button12 in the rebirth box.
const PadButton kPad[] = {
    {"a", "Space", N_("すすむ（タイトルでは CONTINUE、ストーリーでは OK）")},
    {"x", "K", N_("剣")},
    {"y", "Y", N_("はい")},
    {"b", "N", N_("いいえ")},
    {"leftshoulder", "I", N_("アイテム")},
    {"rightshoulder", "R", N_("レアITEM")},
    {"dpup", "Up", N_("アイテムを選ぶ（上）")},
    {"dpdown", "Down", N_("アイテムを選ぶ（下）")},
    {"start", "Return", N_("選んだアイテムを使う")},
    {"back", "Escape", N_("戻る・ストーリーを閉じる")},
};

}  // namespace

const std::span<const PadButton> kPadButtons(kPad);

// A command without an entry gives an empty text, never null.
const char* command_keys(Command c) {
    for (const CommandKey& k : kCommands)
        if (k.command == c) return k.keys;
    return "";
}

// Controls come first, whatever their state: the rows are checked without asking blocked, so a key
// listed by a hidden button is still withheld from the commands. Escape in the main window belongs
// to BitBtn5 and Button14 and yields null; in the story window no control lists it, so it closes
// the story.
const CommandKey* command_for_key(Form form, std::string_view key) {
    if (key.empty()) return nullptr;
    for (const ControlRow& r : kRows)
        if (r.form == form && (has_key(r, key) || has_spare_key(r, key))) return nullptr;
    for (const CommandKey& c : kCommands)
        if ((!c.story_only || form == Form::story) && in_list(c.keys, key)) return &c;
    return nullptr;
}

// Pointers to members, so one list serves whichever Window it is applied to; the order is that of
// the icon rows in kRows.
const std::array<LandIcon, 14> kLandIcons = {
    &Window::house_cg,  &Window::house_cg2,  &Window::house_cg3, &Window::muhou_cg, &Window::ten_cg,
    &Window::ten_cg2,   &Window::ten_cg3,    &Window::numa,      &Window::numa2,    &Window::numa3,
    &Window::hatake_cg, &Window::hatake_cg2, &Window::haka_cg,   &Window::haka_cg2};

// Sets the starting state of both windows, since the accessors of the story rows reach into the
// story member.
Window::Window() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const ControlRow& r = kRows[i];
        Control& c = r.of(*this);
        // The link back to the table: parent_of, name_of and blocked all depend on it and treat a
        // negative row as a control outside the table.
        c.row = int(i);
        c.visible = r.visible;
        c.enabled = r.enabled;
        c.caption = r.caption;
        c.color = r.color;
        c.bgcolor = r.bgcolor;
        c.left = r.place.left;
        c.top = r.place.top;
        c.width = r.place.width;
        c.height = r.place.height;
    }
}

// Story controls need their prefix here. The pointer leads into this Window and is good only as
// long as it lives.
Control* Window::find(std::string_view name) {
    const ControlRow* r = control_row(name);
    return r ? &r->of(*this) : nullptr;
}

const Control* Window::find(std::string_view name) const {
    return const_cast<Window*>(this)->find(name);
}

// Null has two meanings: the control lies directly in its window, or it has no row.
const Control* Window::parent_of(const Control& c) const {
    if (c.row < 0) return nullptr;
    const int p = index().parent[std::size_t(c.row)];
    return p < 0 ? nullptr : &kRows[p].of(const_cast<Window&>(*this));
}

// Gives the full table name, prefix included, so passing it to find leads back to the same
// control.
std::string_view Window::name_of(const Control& c) const {
    return c.row < 0 ? "" : kRows[c.row].name;
}

// Tells why a control cannot be used, as "hidden", "disabled" or "covered", or empty when it can.
// The tests run in that sense from the window through the enclosing boxes to the boxes lying
// above. control_for_key compares these words, so their spelling must stay in step with it.
std::string_view Window::blocked(const Control& c) const {
    if (c.row < 0) return "hidden";
    const ControlRow& row = kRows[c.row];
    // A timer takes no room on screen, so only its enabled flag counts, even while its window is
    // closed.
    if (row.kind == Kind::timer) return c.enabled ? "" : "disabled";
    if (!(row.form == Form::story ? story.visible : visible)) return "hidden";
    Window& w = const_cast<Window&>(*this);
    const Index& ix = index();
    // Positions are relative to the enclosing box and are summed on the way out. With the starting
    // places Button13 ends at x = 4 + 84 + 0 = 88 and y = 16 + 4 + 0 = 20.
    int x = c.left, y = c.top;
    for (const Control* p = &c;;) {
        // The walk goes from the control outwards, and the first obstacle met is the answer.
        if (!p->visible) return "hidden";
        if (!p->enabled) return "disabled";
        const int up = p->row < 0 ? -1 : ix.parent[std::size_t(p->row)];  // as parent_of
        if (up < 0) break;
        p = &kRows[up].of(w);
        x += p->left;
        y += p->top;
    }
    // A visible box of the same window listed after the control's outermost box lies over
    // it where they meet.
    for (const int i : ix.over[std::size_t(c.row)]) {
        // These boxes lie in no other, so their left and top are already window coordinates and
        // compare directly with x and y.
        const Control& box = kRows[i].of(w);
        if (!box.visible) continue;
        // Touching edges do not count, but any shared area blocks the whole control. At the
        // starting places yes_box spans x 0..125 and y 176..273: it covers tochi_b at (0, 224),
        // while ken_b, starting at x = 128, stays free.
        const bool overlap = x < box.left + box.width && box.left < x + c.width &&
                             y < box.top + box.height && box.top < y + c.height;
        if (overlap) return "covered";
    }
    return {};
}

}  // namespace sol
