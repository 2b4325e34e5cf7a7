/*
 * Puts g.my back to its starting values and draws the hero's name from g.tables, so the tables
 * must be read before it runs.
 */
#include "core/new_game.h"

namespace sol {

void new_game(Game& g) {
    Tmy& m = g.my;
    for (int i = 0; i < 512; ++i) m.land[i] = 0;
    for (int i = 0; i <= 50; ++i) m.job_lv[i] = 1;
    m.player_name.clear();
    m.lv = 1;
    m.max_hp = 10;
    m.max_mp = 2;
    m.hp = m.max_hp;
    m.mp = m.max_mp;
    m.exp = m.gold = 0;
    m.distance = 1;
    m.boss_stage = m.job = m.stones = 0;
    m.land[1] = 1;  // the road starts at an inn
    m.magic_learned = m.extra_learned = m.point = m.str = m.vit = m.sword_skill = m.magic_skill = 0;
    m.food = m.food_max = 100;
    m.item_count.fill(0);
    m.combo = m.seal = m.reserved_b = m.combo_capped = m.story_stage = 0;
    m.player_name = g.tables.random_names[g.R(70)];
    // A second draw is taken only when the first name is empty, so the number of draws depends on
    // the table.
    if (m.player_name.empty()) m.player_name = g.tables.random_names[g.R(70)];
    if (m.player_name.empty()) m.player_name = "No.0ALLﾛｽﾄﾒﾓﾘｰ";
}

}  // namespace sol
