/*
 * Declares the minimization settings that SinglePlaneDeterministic may carry in its optional
 * minimizationParameters field. This is the path it uses when switchToMinimization is set.
 */
#ifndef COMMON_TYPES_BALANCING_SINGLEPLANEMINIMIZATIONPARAMETERS_H
#define COMMON_TYPES_BALANCING_SINGLEPLANEMINIMIZATIONPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// These are the SinglePlaneMinimization fields without maxBalancingTime. Inside
// SinglePlaneDeterministic, the shared deterministic fields already supply a maximum balancing
// time.
#define QX_SINGLE_PLANE_MINIMIZATION_PARAMETERS_FIELDS(F)                                                    \
    F(NUMBER, uint16_t, measurementTime, MeasurementTime, 1, 60, 2)                                          \
    F(NUMBER, uint16_t, motorSpeedMultiplier, MotorSpeedMultiplier, 1, 20, 2)                                \
    F(NUMBER, uint8_t, sampleAndHold, SampleAndHold, 0, 2, 0)                                                \
    F(NUMBER, uint8_t, minimizationStrategy, MinimizationStrategy, 0, 2, 0)

// Minimization of one plane: measurement time in seconds, motor speed in half-steps.
class TYPES_EXPORT SinglePlaneMinimizationParameters {
    QX_RECORD(SinglePlaneMinimizationParameters, QX_SINGLE_PLANE_MINIMIZATION_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
