/*
 * Declares the minimization strategy for one plane, as a set carries it. It holds the maximum
 * balancing time and the measurement time in seconds, a motor speed multiplier, a sample-and-hold
 * mode and a minimization strategy number.
 */
#ifndef COMMON_TYPES_BALANCING_SINGLEPLANEMINIMIZATION_H
#define COMMON_TYPES_BALANCING_SINGLEPLANEMINIMIZATION_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// This record has the same last four fields, ranges and defaults as
// SinglePlaneMinimizationParameters. It adds its own maxBalancingTime of 10..990 s with default
// 120.
#define QX_SINGLE_PLANE_MINIMIZATION_FIELDS(F)                                                               \
    F(NUMBER, uint16_t, maxBalancingTime, MaxBalancingTime, 10, 990, 120)                                    \
    F(NUMBER, uint16_t, measurementTime, MeasurementTime, 1, 60, 2)                                          \
    F(NUMBER, uint16_t, motorSpeedMultiplier, MotorSpeedMultiplier, 1, 20, 2)                                \
    F(NUMBER, uint8_t, sampleAndHold, SampleAndHold, 0, 2, 0)                                                \
    F(NUMBER, uint8_t, minimizationStrategy, MinimizationStrategy, 0, 2, 0)

// Minimization strategy for one plane; times in seconds.
class TYPES_EXPORT SinglePlaneMinimization {
    QX_RECORD(SinglePlaneMinimization, QX_SINGLE_PLANE_MINIMIZATION_FIELDS)
};

} // namespace common_types::balancing

#endif
