#include "core/state.h"

namespace sol {

const std::array<TmyField, 30> kTmyFields = {{
    {"player_name", &Tmy::player_name, nullptr, 1, 1},
    {"reserved_a", nullptr, [](Tmy& m) { return &m.reserved_a; }, 1, 1},
    {"lv", nullptr, [](Tmy& m) { return &m.lv; }, 1, 1},
    {"max_hp", nullptr, [](Tmy& m) { return &m.max_hp; }, 1, 1},
    {"max_mp", nullptr, [](Tmy& m) { return &m.max_mp; }, 1, 1},
    {"hp", nullptr, [](Tmy& m) { return &m.hp; }, 1, 1},
    {"mp", nullptr, [](Tmy& m) { return &m.mp; }, 1, 1},
    {"exp", nullptr, [](Tmy& m) { return &m.exp; }, 1, 1},
    {"gold", nullptr, [](Tmy& m) { return &m.gold; }, 1, 1},
    {"distance", nullptr, [](Tmy& m) { return &m.distance; }, 1, 1},
    {"boss_stage", nullptr, [](Tmy& m) { return &m.boss_stage; }, 1, 1},
    {"item_count", nullptr, [](Tmy& m) { return m.item_count.data(); }, kItems, kItems},
    {"land", nullptr, [](Tmy& m) { return m.land.data(); }, kLand, kLand},
    {"job", nullptr, [](Tmy& m) { return &m.job; }, 1, 1},
    {"stones", nullptr, [](Tmy& m) { return &m.stones; }, 1, 1},
    {"magic_learned", nullptr, [](Tmy& m) { return &m.magic_learned; }, 1, 1},
    {"extra_learned", nullptr, [](Tmy& m) { return &m.extra_learned; }, 1, 1},
    {"job_lv", nullptr, [](Tmy& m) { return m.job_lv.data(); }, kJobLv, kSavedJobLv},
    {"point", nullptr, [](Tmy& m) { return &m.point; }, 1, 1},
    {"reserved_b", nullptr, [](Tmy& m) { return &m.reserved_b; }, 1, 1},
    {"str", nullptr, [](Tmy& m) { return &m.str; }, 1, 1},
    {"vit", nullptr, [](Tmy& m) { return &m.vit; }, 1, 1},
    {"sword_skill", nullptr, [](Tmy& m) { return &m.sword_skill; }, 1, 1},
    {"magic_skill", nullptr, [](Tmy& m) { return &m.magic_skill; }, 1, 1},
    {"seal", nullptr, [](Tmy& m) { return &m.seal; }, 1, 1},
    {"combo", nullptr, [](Tmy& m) { return &m.combo; }, 1, 1},
    {"combo_capped", nullptr, [](Tmy& m) { return &m.combo_capped; }, 1, 1},
    {"food", nullptr, [](Tmy& m) { return &m.food; }, 1, 1},
    {"food_max", nullptr, [](Tmy& m) { return &m.food_max; }, 1, 1},
    {"story_stage", nullptr, [](Tmy& m) { return &m.story_stage; }, 1, 1},
}};

}  // namespace sol
