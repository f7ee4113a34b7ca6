#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_MINIMIZATIONPLANEBLOCK_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_MINIMIZATIONPLANEBLOCK_H

#include "QX5200Protocol/messages/common/ReflectProperties.h"

// The minimization parameters of one plane, shared by CSinglePlaneMinimizationParameters and
// CSinglePlaneMinimization. The class provides getLogger().
#define QX_MINIMIZATION_PLANE_BLOCK                                                                          \
public:                                                                                                      \
    enum SampleAndHold : int {                                                                               \
        SAMPLE_HOLD_FINE = 0,                                                                                \
        SAMPLE_HOLD_MEDIUM = 1,                                                                              \
        SAMPLE_HOLD_ROUGH = 2,                                                                               \
        SAMPLE_HOLD_INVALID = 3                                                                              \
    };                                                                                                       \
    Q_ENUM(SampleAndHold)                                                                                    \
    enum MinimizationStrategy : int {                                                                        \
        MINIMIZATION_STRATEGY_NORMAL = 0,                                                                    \
        MINIMIZATION_STRATEGY_ADAPTIV1 = 1,                                                                  \
        MINIMIZATION_STRATEGY_ADAPTIV2 = 2,                                                                  \
        MINIMIZATION_STRATEGY_INVALID = 3                                                                    \
    };                                                                                                       \
    Q_ENUM(MinimizationStrategy)                                                                             \
    QX_STEP_INT_PROP(measurementTime, MeasurementTime, 1)                                                    \
    QX_SCALED_PROP(qx::HalfSteps, motorSpeedMultiplier, MotorSpeedMultiplier, MotorSpeedMultiplier, 0.5, 1)  \
    QX_ENUM_PROP(SampleAndHold, sampleAndHold, SampleAndHold, SAMPLE_HOLD_INVALID)                           \
    QX_ENUM_PROP(MinimizationStrategy, minimizationStrategy, MinimizationStrategy,                           \
                 MINIMIZATION_STRATEGY_INVALID)

#endif
