#include "explore/explore.h"

namespace sol {

void go_bClick(Game&) {}
void roll_event(Game&) {}
void spawn_enemy(Game&) {}

}  // namespace sol
