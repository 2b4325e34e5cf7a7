/*
 * Works out the numbers of a battle in whole-number arithmetic: blows, curses, rewards, healing
 * and the enemy's plain attack. Apart from the line job_hit_terms types for the fighter's
 * critical, the functions return a value and leave applying it to the caller. A plain hit runs
 * from hit_base through brain_factor to job_hit_terms, while a critical stops after the brain
 * factor. Draws are made inside the functions, so adding, dropping or reordering one shifts the
 * random sequence.
 */
#include "combat/terms.h"

#include "screen/display.h"

namespace sol {
namespace {

i32 sword_rank(const Game& g) {
    return div(g.my.sword_skill, 10);
}

}  // namespace

i32 job_level(const Game& g, i32 j) {
    // An index outside the table counts as level 0 instead of reading past job_lv.
    return j >= 0 && j < kJobLv ? g.my.job_lv[j] : 0;
}
i32 current_job_lv(const Game& g) {
    return job_level(g, g.my.job);
}

i32 brain_factor(const Game& g, i32 d) {
    // Multiplied before halving to lose less: 7 becomes 10, where halving first would give 9.
    if (g.t.brain == 1) return div(3 * d, 2);
    if (g.t.brain == 2) return 2 * d;
    return d;
}

i32 hit_base(Game& g) {
    return g.R(3) + g.my.lv + g.my.str + sword_rank(g);
}
i32 critical_base(Game& g) {
    return g.R(3) + 3 * g.my.lv + 1 + g.my.str + sword_rank(g);
}
i32 kenpo_critical_base(Game& g) {
    return g.R(3) + 3 * g.my.lv + 1 + g.my.str;
}

i32 knight_term(i32 d, i32 job_lv) {
    return d + div(d, 4) + 1 + job_lv;
}
i32 arthur_term(i32 d, i32 job_lv) {
    return d + div(d, 3) + 2 + job_lv;
}
i32 dark_knight_term(i32 d, i32 job_lv) {
    return d + div(d, 2) + 3 + job_lv;
}

i32 yamanba_term(i32 d, i32 food) {
    // the hungrier the mountain witch, the harder she strikes: seven steps at 10 or less
    for (i32 threshold : {10, 20, 30, 40, 50, 60, 70})
        if (food <= threshold) d = div(5 * d, 4);
    return d;
}

i32 oni_term(i32 d) {
    return 3 * d;
}

i32 job_hit_terms(Game& g, i32 d) {
    const i32 job = g.my.job;
    if (job == Job::knight) d = knight_term(d, job_level(g, Job::knight));
    if (job == Job::arthur) d = arthur_term(d, job_level(g, Job::arthur));
    if (job == Job::dark_knight) d = dark_knight_term(d, job_level(g, Job::dark_knight));
    if (job == Job::fighter && g.R(5) == 0) {
        type_message(g, g.tr("クリティカル!!"));
        // The blow passed in is thrown away, so the brain factor has to be applied afresh to the
        // new one.
        d = brain_factor(g, kenpo_critical_base(g));
    }
    if (job == Job::yamanba) d = yamanba_term(d, g.my.food);
    if (job == Job::oni) d = oni_term(d);
    return d;
}

i32 second_blow_base(Game& g) {
    // The job level is added after the halving: a base of 15 at job level 2 gives 7 + 2 = 9.
    return div(hit_base(g), 2) + job_level(g, Job::fist_master);
}

i32 dark_curse_damage(i32 max_hp) {
    i32 n = div(max_hp, 10);
    return n < 1 ? 1 : n;
}

i32 oni_curse_damage(i32 hp) {
    return div(hp, 3);
}

i32 victory_exp(Game& g) {
    const i32 diff = g.t.enemy_lv - g.my.lv;
    // A weaker enemy pays a flat 5 without a draw.
    if (diff < 0) return 5;
    if (diff == 0) return 10 + g.R(6);
    if (diff == 1) return 22 + g.R(10);
    if (diff == 2) return 30 + g.R(15);
    return 50 + g.R(50);
}

i32 victory_gold(i32 enemy_lv, i32 enemy_kind) {
    // the apostles, the UFOs, the bosses and the special enemies pay a flat rate
    if (enemy_kind >= 90) return 10 * enemy_lv + 5;
    return 8 * enemy_lv + 2 * enemy_kind;
}

i32 hunter_bonus(i32 gold, i32 job_lv) {
    // 82 yen at job level 3 adds (8 + 1) * 3 = 27; at job level 0 the share is nothing.
    return (div(gold, 10) + 1) * job_lv;
}

i32 job_level_bonus(i32 job, i32 level) {
    // the jobs whose mastery pays a bonus of its own
    struct Mastery {
        i32 job, bonus;
    };
    static constexpr Mastery kMasteries[] = {
        {Job::solberion, 2000}, {Job::samurai, 100}, {Job::squire, 500}, {Job::devil, 3000},
        {Job::m_heir, 2000},    {Job::oni, 4000},    {Job::lady, 10000}, {Job::kogal, 1000},
    };
    // Level 5 in a job not listed falls through to the general formula, as do levels 1 to 4.
    if (level == 5)
        for (const Mastery& k : kMasteries)
            if (k.job == job) return k.bonus;
    return 10 * job * level;
}

i32 plain_attack_base(Game& g) {
    return g.R(2) + g.t.enemy_lv - g.my.vit;
}

i32 kogal_term(i32 d, i32 food) {
    // the well-fed schoolgirl shrugs blows off; a starving one feels them more
    if (food > 110) d -= div(d, 10);
    // The steps add up: food 120 takes seven tenths in turn, bringing 50 down to 26. A blow under
    // 10 loses nothing, as its tenth rounds to 0.
    for (i32 threshold : {100, 85, 70, 50, 35, 20})
        if (food >= threshold) d -= div(d, 10);
    if (food <= 10) d += div(d, 8);
    // Food of 5 or less takes both additions: 20 becomes 22, then 24.
    if (food <= 5) d += div(d, 8);
    return d;
}

i32 heal_amount(Game& g) {
    const Tmy& m = g.my;
    // Skill 34 is rank 3, which heals 13 for a job other than the two healers.
    const i32 rank = div(m.magic_skill, 10);
    if (m.job == Job::sister) return g.R(2) + job_level(g, Job::sister) + 10 + rank;
    if (m.job == Job::angel) return g.R(2) + job_level(g, Job::angel) + 15 + rank;
    return rank + 10;
}

}  // namespace sol
