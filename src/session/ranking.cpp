/*
 * Turns the hero's figures into the ranking entry: ranking_text builds the nine lines and takes
 * the rank word and the titles from the other two functions. Nothing here changes the game, and
 * the text stays UTF-8 until save_game converts it to CP932 for the file.
 */
#include "session/ranking.h"

#include "screen/display.h"

namespace sol {

std::string ranking_rank(const Game& g) {
    // Each 15000 points move one entry on: 44999 gives entry 2, 45000 entry 3. An empty entry
    // reads as "SS".
    const std::string& rank = entry(g.tables.rank_names, g.my.point / 15000);
    return rank.empty() ? "SS" : rank;
}

std::string title_line(const Game& g) {
    const Tmy& m = g.my;
    std::string b;
    if (m.combo_capped == 1) b += "【Combo9999】";
    if (m.lv >= 999) b += "【Lv999】";
    if (m.max_hp >= 9999) b += "【Hp9999】";
    if (m.max_mp >= 999) b += "【Mp999】";
    if (m.str >= 99) b += "【Str99】";
    if (m.vit >= 99) b += "【Vit99】";
    if (m.stones >= 999) b += "【Stone999】";
    if (m.gold >= 99999999) b += "【GOLDER】";
    if (m.food >= 999) b += "【FOODER】";
    i32 jobs = 0;
    for (int i = 0; i <= Job::lady; ++i) jobs += m.job_lv[i];  // kept: コギャル does not count
    // The higher bar is tested first, so a sum of 140 earns JOBMAX alone.
    if (jobs >= 135) {
        b += "【JOBMAX】";
    } else if (jobs >= 100) {
        b += "【JOB26】";
    }
    i32 ground = 0;
    // land[0] is left out of the sum.
    for (int i = 1; i <= 500; ++i) ground += m.land[i];
    if (ground >= 4000) {
        b += "【GroundMaster】";
    } else if (ground >= 500) {
        b += "【Ground】";
    }
    return b.empty() ? b : "称号:" + b;
}

std::string ranking_text(const Game& g) {
    const Tmy& m = g.my;
    // A job outside job_lv shows Lv0 instead of indexing past the array.
    std::string lines[9] = {
        "★ソルベリオン・データ・ランキング参加",
        "ID:" + m.player_name,
        "LV:" + num(m.lv),
        "Hp:" + num(m.max_hp) + " Mp:" + num(m.max_mp),
        "Str:" + num(m.str) + " Vit:" + num(m.vit),
        "距離:" + num(m.distance) + "m 転生石:" + num(m.stones) + "コ お金:" + num(m.gold) + "円",
        "JOB:" + entry(g.tables.job_names, m.job) + "Lv" +
            num(m.job >= 0 && m.job < kJobLv ? m.job_lv[m.job] : 0),
        "POINT:" + num(m.point) + "点 Rank:" + ranking_rank(g),
        title_line(g),
    };
    std::string out;
    // A hero without titles still gets the ninth line, empty.
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace sol
