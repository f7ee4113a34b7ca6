/*
 * Carries the measured unbalance of two planes as four unsigned 16-bit magnitudes, one filtered
 * and one raw per plane, each in 0.01 um.
 */
#ifndef COMMON_TYPES_BALANCING_UNBALANCE_H
#define COMMON_TYPES_BALANCING_UNBALANCE_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// Every field spans the full uint16_t range and starts at 0, so the largest value, 65535, stands
// for 655.35 um.
#define QX_UNBALANCE_FIELDS(F)                                                                               \
    F(NUMBER, uint16_t, unbalancePlane1, UnbalancePlane1, 0, UINT16_MAX, 0)                                  \
    F(NUMBER, uint16_t, unbalancePlane2, UnbalancePlane2, 0, UINT16_MAX, 0)                                  \
    F(NUMBER, uint16_t, rawUnbalancePlane1, RawUnbalancePlane1, 0, UINT16_MAX, 0)                            \
    F(NUMBER, uint16_t, rawUnbalancePlane2, RawUnbalancePlane2, 0, UINT16_MAX, 0)

// Unbalance per plane in 0.01 um: filtered magnitude and the unfiltered one.
class TYPES_EXPORT Unbalance {
    QX_RECORD(Unbalance, QX_UNBALANCE_FIELDS)
};

} // namespace common_types::balancing

#endif
