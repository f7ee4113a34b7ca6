/*
 * Describes the course of one balancing run: its time and three tallies, each starting at an
 * all-ones marker until reported.
 */
#ifndef COMMON_TYPES_AUTO_BALANCING_INPROCESSSTAT_H
#define COMMON_TYPES_AUTO_BALANCING_INPROCESSSTAT_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace auto_balancing {

// balancingTime is unsigned, so its marker is UINT32_MAX rather than -1. The signed counters use
// -1, which has the same all-ones bits in 32 bits.
#define QX_IN_PROCESS_STAT_FIELDS(F)                                                                         \
    F(NUMBER, uint32_t, balancingTime, BalancingTime, 0, UINT32_MAX, UINT32_MAX)                             \
    F(NUMBER, int32_t, numberOfCalculations, NumberOfCalculations, INT32_MIN, INT32_MAX, -1)                 \
    F(NUMBER, int32_t, numberOfPlaneChanges, NumberOfPlaneChanges, INT32_MIN, INT32_MAX, -1)                 \
    F(NUMBER, int32_t, numberOfBalancingPulses, NumberOfBalancingPulses, INT32_MIN, INT32_MAX, -1)

// The course of a balancing run; all ones (-1) where unknown.
class MBRECORDS_EXPORT InProcessStat {
    QX_RECORD(InProcessStat, QX_IN_PROCESS_STAT_FIELDS)
};

} // namespace auto_balancing

#endif
