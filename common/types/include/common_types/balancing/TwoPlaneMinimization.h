/*
 * Describes the minimization strategy for two planes: a limit on balancing time, a switching
 * difference, and one SinglePlaneMinimizationParameters record per plane, nested as sub-records.
 */
#ifndef COMMON_TYPES_BALANCING_TWOPLANEMINIMIZATION_H
#define COMMON_TYPES_BALANCING_TWOPLANEMINIMIZATION_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/SinglePlaneMinimizationParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// maxBalancingTime ranges from 10 to 990 and starts at 120. switchingDifference ranges from 0 to
// 1000 and starts at 100, the same bounds TwoPlaneMinimizationParameters uses.
#define QX_TWO_PLANE_MINIMIZATION_FIELDS(F)                                                                  \
    F(NUMBER, uint16_t, maxBalancingTime, MaxBalancingTime, 10, 990, 120)                                    \
    F(NUMBER, uint16_t, switchingDifference, SwitchingDifference, 0, 1000, 100)                              \
    F(RECORD, SinglePlaneMinimizationParameters, plane1, Plane1)                                             \
    F(RECORD, SinglePlaneMinimizationParameters, plane2, Plane2)

// Minimization strategy for both planes.
class TYPES_EXPORT TwoPlaneMinimization {
    QX_RECORD(TwoPlaneMinimization, QX_TWO_PLANE_MINIMIZATION_FIELDS)
};

} // namespace common_types::balancing

#endif
