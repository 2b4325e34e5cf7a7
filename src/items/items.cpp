#include "items/items.h"

namespace sol {

void gain_item(Game&) {}

}  // namespace sol
