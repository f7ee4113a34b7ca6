/*
 * Holds the parameters that TwoPlaneDeterministic carries for switching to minimization: a
 * switching difference plus one SinglePlaneMinimizationParameters record for each plane.
 */
#ifndef COMMON_TYPES_BALANCING_TWOPLANEMINIMIZATIONPARAMETERS_H
#define COMMON_TYPES_BALANCING_TWOPLANEMINIMIZATIONPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/SinglePlaneMinimizationParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// These are the fields of TwoPlaneMinimization without maxBalancingTime. Keep
// switchingDifference's bounds (0 to 1000, starting at 100) in step with that record.
#define QX_TWO_PLANE_MINIMIZATION_PARAMETERS_FIELDS(F)                                                       \
    F(NUMBER, uint16_t, switchingDifference, SwitchingDifference, 0, 1000, 100)                              \
    F(RECORD, SinglePlaneMinimizationParameters, plane1, Plane1)                                             \
    F(RECORD, SinglePlaneMinimizationParameters, plane2, Plane2)

// Minimization of both planes.
class TYPES_EXPORT TwoPlaneMinimizationParameters {
    QX_RECORD(TwoPlaneMinimizationParameters, QX_TWO_PLANE_MINIMIZATION_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
