#include "character/rebirth.h"

#include <string>

#include "core/plots.h"
#include "screen/display.h"

namespace sol {

// clang-format off
const std::array<JobOffer, 27> kJobOffers = {{
    {1, "Button2", 1, 1, 1},        // ナイト
    {2, "bb", 1, 1, 2},             // シスター
    {3, "Button4", 1, 1, 3},        // 盗賊
    {4, "Button6", 1, 1, 4},        // 拳法家
    {5, "Button7", 2, 2, 5},        // ウィザードリィ
    {6, "Button8", 2, 2, 6},        // 野生児
    {7, "Button13", 2, 2, 7},       // アーサー
    {8, "Button10", 1, 1, 8},       // エンジェル
    {9, "Button11", 2, 2, 9},       // 影
    {10, "Button5", 3, 3, 15},      // 拳を極めし者
    {11, "Button9", 4, 4, 20},      // ﾈｸﾛﾏﾝｻｰ
    {12, "Button12", 4, 4, 20},     // ＴＯＲＡ
    {13, "job_ex_b", 7, 7, 1},      // ソルベリオン
    {14, "buttun", 4, 4, 20},       // ハンター
    {15, "Button21", 2, 2, 10},     // 暗黒剣士
    {16, "Button22", 2, 2, 16},     // 死神
    {17, "Button23", 10, 5, 30},    // シド: needs twice what it takes
    {18, "Button24", 6, 6, 35},     // VOMACT
    {19, "job_b3", 10, 10, 10},     // 侍
    {20, "job_b4", 7, 7, 1},        // 従者
    {21, "Button43", 1, 1, 3},      // 山師
    {22, "Button44", 4, 4, 20},     // 山姥
    {23, "Button35", 10, 10, 10},   // 悪魔
    {24, "Button36", 15, 8, 0},     // Ｍ法継承者: needs 15, takes 8
    {25, "Button37", 20, 20, 0},    // 鬼
    {26, "Button38", 100, 100, -1000},  // ＜レイディ＞ costs points as well
    {27, "job_b6", 30, 30, 10},     // コギャル
}};
// clang-format on

namespace {

constexpr i32 kLastJob = 27;

// The name of a job as the box speaks it. A job off the table, which only a damaged save can
// hold, is spoken of as the starting job.
const std::string& job_name_of(const Game& g, i32 job) {
    return entry(g.shown().job_names, job >= 0 && job <= kLastJob ? job : 0);
}

// Jobs 1 to 12 all mastered: their levels add up to 60.
bool first_twelve_mastered(const Tmy& m) {
    i32 sum = 0;
    for (int j = 1; j <= 12; ++j) sum += m.job_lv[std::size_t(j)];
    return sum >= 60;
}

}  // namespace

void open_job_box(Game& g) {
    const Tmy& m = g.my;
    Window& w = g.w;
    w.width = kBoxWidth;
    w.job_box.left = 0;
    w.job_box.top = 0;
    set_message(g, g.say("どの人生を送りますか？\r貴方なたは今【{job}】です。",
                         {{"job", job_name_of(g, m.job)}}));
    w.job_box.visible = true;
    // Every test sets its control either way, so nothing earned at an earlier opening (a
    // demon temple's groups, a stock of stones since spent) stays shown at this one.
    const i32 code = plot_here(m);
    w.job_b.visible = code >= 11;   // a great temple or a demon temple
    w.job_b2.visible = code >= 12;  // a demon temple
    w.job_ex_b.visible = first_twelve_mastered(m);
    w.job_b3.visible = m.boss_stage >= 1;
    w.job_b4.visible = m.boss_stage >= 2;
    w.job_b5.visible = m.stones >= 51;
    w.job_b6.visible = m.lv >= 51;
}

void rebirth(Game& g, i32 k) {
    if (k < 1 || k > kLastJob) return;
    const JobOffer& o = kJobOffers[std::size_t(k - 1)];
    Tmy& m = g.my;
    play_sound(g, "key.wav");
    const std::string need = num(o.need);
    if (!g.confirm(g.say("転生しますか？（転生石が{n}個必要です）", {{"n", need}}))) {
        play_sound(g, "but.wav");
        return;
    }
    if (m.stones < o.need) {
        play_sound(g, "but.wav");
        set_message(g, g.say("転生石が足りません。（転生石が{n}個必要です）", {{"n", need}}));
        return;
    }
    m.job = k;
    // 侍 and 従者 are the hero's own: their message calls him by his name
    const std::string& job = job_name_of(g, k);
    if (k == 19 || k == 20) {
        type_message(
            g, g.say("{name}は【{job}】に転生を遂げた。", {{"name", m.player_name}, {"job", job}}));
    } else {
        type_message(g, g.say("貴方は【{job}】に転生を遂げた。", {{"job", job}}));
    }
    play_sound(g, "next.wav");
    m.stones -= o.take;
    m.point += o.bonus;  // ＜レイディ＞ may leave it below 0 until the status refresh
}

// clang-format off
void Button2Click(Game& g) { rebirth(g, 1); }
void bbClick(Game& g) { rebirth(g, 2); }
void Button4Click(Game& g) { rebirth(g, 3); }
void Button6Click(Game& g) { rebirth(g, 4); }
void Button7Click(Game& g) { rebirth(g, 5); }
void Button8Click(Game& g) { rebirth(g, 6); }
void Button13Click(Game& g) { rebirth(g, 7); }
void Button10Click(Game& g) { rebirth(g, 8); }
void Button11Click(Game& g) { rebirth(g, 9); }
void Button5Click(Game& g) { rebirth(g, 10); }
void Button9Click(Game& g) { rebirth(g, 11); }
void Button12Click(Game& g) { rebirth(g, 12); }
void job_ex_bClick(Game& g) { rebirth(g, 13); }
void buttunClick(Game& g) { rebirth(g, 14); }
void Button21Click(Game& g) { rebirth(g, 15); }
void Button22Click(Game& g) { rebirth(g, 16); }
void Button23Click(Game& g) { rebirth(g, 17); }
void Button24Click(Game& g) { rebirth(g, 18); }
void job_b3Click(Game& g) { rebirth(g, 19); }
void job_b4Click(Game& g) { rebirth(g, 20); }
void Button43Click(Game& g) { rebirth(g, 21); }
void Button44Click(Game& g) { rebirth(g, 22); }
void Button35Click(Game& g) { rebirth(g, 23); }
void Button36Click(Game& g) { rebirth(g, 24); }
void Button37Click(Game& g) { rebirth(g, 25); }
void Button38Click(Game& g) { rebirth(g, 26); }
void job_b6Click(Game& g) { rebirth(g, 27); }
// clang-format on

void Button14Click(Game& g) {
    g.w.width = kPlayWidth;
    play_sound(g, "but.wav");
    g.w.job_box.visible = false;
    set_message(g, g.tr("どうしますか？"));
}

}  // namespace sol
