/*
 * Expands the field lists of state.h into tables of names and accessors, one row per field in list
 * order.
 */
#include "core/state.h"

namespace sol {

#define SOL_TEXT(n) {#n, &Tmy::n, nullptr, 1, 1, nullptr},
#define SOL_NUM(n) \
    {#n, nullptr, [](Tmy& m) { return &m.n; }, 1, 1, [](const Tmy& m) { return &m.n; }},
// The non-const data() moves the field's change count, hence the separate const accessor for
// reading.
#define SOL_NUMS(n, size, saved)    \
    {#n,   nullptr, [](Tmy& m) { return m.n.data(); }, \
     size, saved,   [](const Tmy& m) { return m.n.data(); }},
const std::array<TmyField, kTmyFieldCount> kTmyFields = {{
    SOL_TMY_FIELDS(SOL_TEXT, SOL_NUM, SOL_NUMS)  //
}};
#undef SOL_TEXT
#undef SOL_NUM
#undef SOL_NUMS

#define SOL_FIELD(type, n) {#n, &Transient::n},
const std::array<TransientField, kTransientFieldCount> kTransientFields = {{
    SOL_TRANSIENT_FIELDS(SOL_FIELD)  //
}};
#undef SOL_FIELD

}  // namespace sol
