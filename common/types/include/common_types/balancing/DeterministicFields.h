#ifndef COMMON_TYPES_BALANCING_DETERMINISTICFIELDS_H
#define COMMON_TYPES_BALANCING_DETERMINISTICFIELDS_H

// The fields the single-plane and the two-plane deterministic strategies share, followed in each by its
// own minimization parameters. Times in seconds except the measurement time (ms), the accepted
// enlargement in percent.
#define QX_DETERMINISTIC_FIELDS(F, Minimization)                                                             \
    F(NUMBER, uint16_t, maxBalancingTime, MaxBalancingTime, 10, 990, 120)                                    \
    F(NUMBER, uint16_t, settlingTime, SettlingTime, 0, 990, 20)                                              \
    F(NUMBER, uint16_t, measurementTime, MeasurementTime, 500, 20000, 2000)                                  \
    F(NUMBER, uint16_t, acceptedUnbalanceEnlargement, AcceptedUnbalanceEnlargement, 0, 500, 100)             \
    F(NUMBER, uint16_t, testUnbalance, TestUnbalance, 1, 20, 6)                                              \
    F(NUMBER, uint8_t, rotationDirection, RotationDirection, 0, 1, 0)                                        \
    F(NUMBER, uint8_t, scalingOfBalancingHead, ScalingOfBalancingHead, 0, 1, 0)                              \
    F(NUMBER, uint32_t, debugParameter, DebugParameter, 0, 2147483647, 0)                                    \
    F(VALUE, bool, switchToMinimization, SwitchToMinimization, false)                                        \
    F(OPTIONAL, Minimization, minimizationParameters, MinimizationParameters)

#endif
