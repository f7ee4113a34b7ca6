#ifndef COMMON_TYPES_BALANCING_TWOPLANEDETERMINISTIC_H
#define COMMON_TYPES_BALANCING_TWOPLANEDETERMINISTIC_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/TwoPlaneMinimizationParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_TWO_PLANE_DETERMINISTIC_FIELDS(F)                                                                 \
    F(NUMBER, uint16_t, maxBalancingTime, MaxBalancingTime, 10, 990, 120)                                    \
    F(NUMBER, uint16_t, settlingTime, SettlingTime, 0, 990, 20)                                              \
    F(NUMBER, uint16_t, measurementTime, MeasurementTime, 500, 20000, 2000)                                  \
    F(NUMBER, uint16_t, acceptedUnbalanceEnlargement, AcceptedUnbalanceEnlargement, 0, 500, 100)             \
    F(NUMBER, uint16_t, testUnbalance, TestUnbalance, 1, 20, 6)                                              \
    F(NUMBER, uint8_t, rotationDirection, RotationDirection, 0, 1, 0)                                        \
    F(NUMBER, uint8_t, scalingOfBalancingHead, ScalingOfBalancingHead, 0, 1, 0)                              \
    F(NUMBER, uint32_t, debugParameter, DebugParameter, 0, 2147483647, 0)                                    \
    F(VALUE, bool, switchToMinimization, SwitchToMinimization, false)                                        \
    F(OPTIONAL, TwoPlaneMinimizationParameters, minimizationParameters, MinimizationParameters)

// Deterministic strategy for both planes, laid out like the single-plane one.
class TYPES_EXPORT TwoPlaneDeterministic {
    QX_RECORD(TwoPlaneDeterministic, QX_TWO_PLANE_DETERMINISTIC_FIELDS)
};

} // namespace common_types::balancing

#endif
