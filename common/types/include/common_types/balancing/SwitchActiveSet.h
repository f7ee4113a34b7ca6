#ifndef COMMON_TYPES_BALANCING_SWITCHACTIVESET_H
#define COMMON_TYPES_BALANCING_SWITCHACTIVESET_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_SWITCH_ACTIVE_SET_FIELDS(F) F(NUMBER, uint8_t, activeSetNumber, ActiveSetNumber, 1, 255, 1)

// The number of the set to make active.
class TYPES_EXPORT SwitchActiveSet {
    QX_RECORD(SwitchActiveSet, QX_SWITCH_ACTIVE_SET_FIELDS)
};

} // namespace common_types::balancing

#endif
