#include "character/rebirth.h"

namespace sol {

void open_job_box(Game& g) {
    g.w.job_box.visible = true;
    g.w.width = 373;
}

}  // namespace sol
