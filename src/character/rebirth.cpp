#include "character/rebirth.h"

#include <string>

#include "core/plots.h"
#include "screen/display.h"

namespace sol {

// clang-format off
const std::array<JobOffer, Job::last> kJobOffers = {{
    {Job::knight, "Button2", 1, 1, 1},         // ナイト
    {Job::sister, "bb", 1, 1, 2},              // シスター
    {Job::thief, "Button4", 1, 1, 3},          // 盗賊
    {Job::fighter, "Button6", 1, 1, 4},        // 拳法家
    {Job::wizardry, "Button7", 2, 2, 5},       // ウィザードリィ
    {Job::wild_child, "Button8", 2, 2, 6},     // 野生児
    {Job::arthur, "Button13", 2, 2, 7},        // アーサー
    {Job::angel, "Button10", 1, 1, 8},         // エンジェル
    {Job::shadow, "Button11", 2, 2, 9},        // 影
    {Job::fist_master, "Button5", 3, 3, 15},   // 拳を極めし者
    {Job::necromancer, "Button9", 4, 4, 20},   // ﾈｸﾛﾏﾝｻｰ
    {Job::tora, "Button12", 4, 4, 20},         // ＴＯＲＡ
    {Job::solberion, "job_ex_b", 7, 7, 1},     // ソルベリオン
    {Job::hunter, "buttun", 4, 4, 20},         // ハンター
    {Job::dark_knight, "Button21", 2, 2, 10},  // 暗黒剣士
    {Job::reaper, "Button22", 2, 2, 16},       // 死神
    {Job::sid, "Button23", 10, 5, 30},         // シド: needs twice what it takes
    {Job::vomact, "Button24", 6, 6, 35},       // VOMACT
    {Job::samurai, "job_b3", 10, 10, 10},      // 侍
    {Job::squire, "job_b4", 7, 7, 1},          // 従者
    {Job::prospector, "Button43", 1, 1, 3},    // 山師
    {Job::yamanba, "Button44", 4, 4, 20},      // 山姥
    {Job::devil, "Button35", 10, 10, 10},      // 悪魔
    {Job::m_heir, "Button36", 15, 8, 0},       // Ｍ法継承者: needs 15, takes 8
    {Job::oni, "Button37", 20, 20, 0},         // 鬼
    {Job::lady, "Button38", 100, 100, -1000},  // ＜レイディ＞ costs points as well
    {Job::kogal, "job_b6", 30, 30, 10},        // コギャル
}};
// clang-format on

namespace {

// The name of a job as the box speaks it. A job off the table, which only a damaged save can
// hold, is spoken of as the starting job.
const std::string& job_name_of(const Game& g, i32 job) {
    return entry(g.shown().job_names, job >= 0 && job <= Job::last ? job : Job::farmer);
}

// Jobs 1 to 12 (ナイト to ＴＯＲＡ) all mastered: their levels add up to 60.
bool first_twelve_mastered(const Tmy& m) {
    i32 sum = 0;
    for (int j = Job::knight; j <= Job::tora; ++j) sum += m.job_lv[std::size_t(j)];
    return sum >= 60;
}

}  // namespace

void open_job_box(Game& g) {
    const Tmy& m = g.my;
    Window& w = g.w;
    w.width = kBoxWidth;
    w.job_box.left = 0;
    w.job_box.top = 0;
    // kept: "貴方なた", the box's own spelling of 貴方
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

const JobOffer* job_offer(std::string_view button) {
    for (const JobOffer& o : kJobOffers)
        if (o.button == button) return &o;
    return nullptr;
}

void rebirth(Game& g, i32 k) {
    if (k < Job::knight || k > Job::last) return;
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
    if (k == Job::samurai || k == Job::squire) {
        type_message(
            g, g.say("{name}は【{job}】に転生を遂げた。", {{"name", m.player_name}, {"job", job}}));
    } else {
        type_message(g, g.say("貴方は【{job}】に転生を遂げた。", {{"job", job}}));
    }
    play_sound(g, "next.wav");
    m.stones -= o.take;
    m.point += o.bonus;  // ＜レイディ＞ may leave it below 0 until the status refresh
}

void Button14Click(Game& g) {
    g.w.width = kPlayWidth;
    play_sound(g, "but.wav");
    g.w.job_box.visible = false;
    set_message(g, g.tr("どうしますか？"));
}

}  // namespace sol
