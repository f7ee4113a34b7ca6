#ifndef COMMON_TYPES_BALANCING_SINGLEPLANEDETERMINISTIC_H
#define COMMON_TYPES_BALANCING_SINGLEPLANEDETERMINISTIC_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/SinglePlaneMinimizationParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_SINGLE_PLANE_DETERMINISTIC_FIELDS(F)                                                              \
    F(NUMBER, uint16_t, maxBalancingTime, MaxBalancingTime, 10, 990, 120)                                    \
    F(NUMBER, uint16_t, settlingTime, SettlingTime, 0, 990, 20)                                              \
    F(NUMBER, uint16_t, measurementTime, MeasurementTime, 500, 20000, 2000)                                  \
    F(NUMBER, uint16_t, acceptedUnbalanceEnlargement, AcceptedUnbalanceEnlargement, 0, 500, 100)             \
    F(NUMBER, uint16_t, testUnbalance, TestUnbalance, 1, 20, 6)                                              \
    F(NUMBER, uint8_t, rotationDirection, RotationDirection, 0, 1, 0)                                        \
    F(NUMBER, uint8_t, scalingOfBalancingHead, ScalingOfBalancingHead, 0, 1, 0)                              \
    F(NUMBER, uint32_t, debugParameter, DebugParameter, 0, 2147483647, 0)                                    \
    F(VALUE, bool, switchToMinimization, SwitchToMinimization, false)                                        \
    F(OPTIONAL, SinglePlaneMinimizationParameters, minimizationParameters, MinimizationParameters)

// Deterministic strategy for one plane: times in seconds except the measurement time (ms), the accepted
// enlargement in percent; minimization parameters when it may switch to minimization.
class TYPES_EXPORT SinglePlaneDeterministic {
    QX_RECORD(SinglePlaneDeterministic, QX_SINGLE_PLANE_DETERMINISTIC_FIELDS)
};

} // namespace common_types::balancing

#endif
