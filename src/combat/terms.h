// The battle's formulas, one named function per factor or term, each to be read against the
// game's tables. The ones that take a Game& make their own draws, in the order the blow makes
// them; the others are plain arithmetic.
#pragma once
#include "core/game.h"

namespace sol {

// --- the hero's blow -------------------------------------------------------------------

// A burning brain strengthens every blow of the next battle: x1.5, or x2 when it is scorched.
i32 brain_factor(const Game& g, i32 d);
// The plain hit before any factor: R(3) + lv + str + sword rank.
i32 hit_base(Game& g);
// The critical roll's blow before the brain: R(3) + 3 lv + 1 + str + sword rank.
i32 critical_base(Game& g);
// The kenpo master's own critical: R(3) + 3 lv + 1 + str. kept: it carries no sword rank,
// where the critical roll of every other job does.
i32 kenpo_critical_base(Game& g);

// The job terms of a hit, after the brain factor.
i32 knight_term(i32 d, i32 job_lv);       // ナイト: a quarter more, plus 1 and the job level
i32 arthur_term(i32 d, i32 job_lv);       // アーサー: a third more, plus 2 and the job level
i32 dark_knight_term(i32 d, i32 job_lv);  // 暗黒剣士: a half more, plus 3 and the job level
i32 yamanba_term(i32 d, i32 food);        // 山姥: x5/4 for each of 10..70 the food does not pass
i32 oni_term(i32 d);                      // 鬼: three times
// All the terms of the hero's job on a hit, in the table's order; the kenpo master's roll
// draws here (and types its "クリティカル!!").
i32 job_hit_terms(Game& g, i32 d);

// The fist master's second blow before the brain: (R(3) + lv + str + rank) div 2 + job level.
i32 second_blow_base(Game& g);
// 暗黒剣士's curse on every swing: a tenth of the maximum HP, at least 1.
i32 dark_curse_damage(i32 max_hp);
// 鬼's curse: a third of the HP left, rounded down.
i32 oni_curse_damage(i32 hp);

// --- the end of a battle -----------------------------------------------------------------

// Experience by the enemy's level against the hero's (draws for an enemy at lv or above).
i32 victory_exp(Game& g);
// Money of a victory before the hunter's share: 8 lv + 2 kind, or 10 lv + 5 from kind 90 on.
i32 victory_gold(i32 enemy_lv, i32 enemy_kind);
// ハンター's share on top of the money: (g div 10 + 1) x job level.
i32 hunter_bonus(i32 gold, i32 job_lv);
// The points of reaching job level `level` in job `job`; mastery pays the job's own bonus.
i32 job_level_bonus(i32 job, i32 level);

// --- magic -----------------------------------------------------------------------------

// The HP a healing spell gives back: magic rank + 10, more for the healers シスター and
// エンジェル, whose spells draw R(2) and grow with their job levels.
i32 heal_amount(Game& g);

// --- the enemy's turn --------------------------------------------------------------------

// The plain attack before any job: R(2) + enemy level - vit.
i32 plain_attack_base(Game& g);
// コギャル's food: much food softens a blow, little food sharpens it.
i32 kogal_term(i32 d, i32 food);

// The job level of the hero's job (0 when the job index lies outside the levels).
i32 current_job_lv(const Game& g);
// The job level of job j.
i32 job_level(const Game& g, i32 j);

}  // namespace sol
