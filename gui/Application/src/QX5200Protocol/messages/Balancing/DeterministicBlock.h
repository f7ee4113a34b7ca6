#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_DETERMINISTICBLOCK_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_DETERMINISTICBLOCK_H

#include "QX5200Protocol/messages/common/ReflectProperties.h"

// The properties of the deterministic strategies, shared by CSinglePlaneDeterministic and
// CTwoPlaneDeterministic: directionName is the property of the record's rotation direction,
// Minimization the class of the minimization-parameters child m_minimizationParameters. The class
// provides getLogger(); its source file defines the members with QX_DEFINE_DETERMINISTIC_BLOCK.
#define QX_DETERMINISTIC_BLOCK(directionName, DirectionName, Minimization)                                   \
public:                                                                                                      \
    enum RotationDirection : int {                                                                           \
        DIRECTION_CLOCKWISE = 0,                                                                             \
        DIRECTION_COUNTER_CLOCKWISE = 1,                                                                     \
        DIRECTION_INVALID = 2                                                                                \
    };                                                                                                       \
    Q_ENUM(RotationDirection)                                                                                \
    enum TestUnbalanceSelection : int {                                                                      \
        TEST_UNBALANCE_SMALL = 0,                                                                            \
        TEST_UNBALANCE_MEDIUM = 1,                                                                           \
        TEST_UNBALANCE_WIDE = 2,                                                                             \
        TEST_UNBALANCE_INVALID = 3                                                                           \
    };                                                                                                       \
    Q_ENUM(TestUnbalanceSelection)                                                                           \
    QX_STEP_INT_PROP(maxBalancingTime, MaxBalancingTime, 10)                                                 \
    QX_STEP_INT_PROP(settlingTime, SettlingTime, 10)                                                         \
    QX_SCALED_PROP(qx::Milliseconds, measurementTimeInSeconds, MeasurementTimeInSeconds, MeasurementTime,    \
                   0.1, 1)                                                                                   \
    QX_STEP_INT_PROP(acceptedUnbalanceEnlargement, AcceptedUnbalanceEnlargement, 10)                         \
    QX_ENUM_FIELD_PROP(RotationDirection, directionName, DirectionName, RotationDirection,                   \
                       DIRECTION_INVALID)                                                                    \
    Q_INVOKABLE bool isRotationDirectionValid() const {                                                      \
        return m_impl->isRotationDirectionValid();                                                           \
    }                                                                                                        \
    QX_ENUM_PROP(RotationDirection, scalingOfBalancingHead, ScalingOfBalancingHead, DIRECTION_INVALID)       \
    Q_PROPERTY(TestUnbalanceSelection testUnbalanceSelection READ getTestUnbalanceSelection WRITE            \
                   setTestUnbalanceSelection)                                                                \
    /* test unbalance 2 is small, 6 medium, 12 wide; selecting the invalid key changes nothing */            \
    TestUnbalanceSelection getTestUnbalanceSelection() const {                                               \
        switch (m_impl->getTestUnbalance()) {                                                                \
        case 2:                                                                                              \
            return TEST_UNBALANCE_SMALL;                                                                     \
        case 6:                                                                                              \
            return TEST_UNBALANCE_MEDIUM;                                                                    \
        case 12:                                                                                             \
            return TEST_UNBALANCE_WIDE;                                                                      \
        default:                                                                                             \
            return TEST_UNBALANCE_INVALID;                                                                   \
        }                                                                                                    \
    }                                                                                                        \
    void setTestUnbalanceSelection(TestUnbalanceSelection selection) {                                       \
        switch (selection) {                                                                                 \
        case TEST_UNBALANCE_SMALL:                                                                           \
            m_impl->setTestUnbalance(2);                                                                     \
            break;                                                                                           \
        case TEST_UNBALANCE_MEDIUM:                                                                          \
            m_impl->setTestUnbalance(6);                                                                     \
            break;                                                                                           \
        case TEST_UNBALANCE_WIDE:                                                                            \
            m_impl->setTestUnbalance(12);                                                                    \
            break;                                                                                           \
        default:                                                                                             \
            break;                                                                                           \
        }                                                                                                    \
    }                                                                                                        \
    QX_INT_PROP(testUnbalance, TestUnbalance)                                                                \
    QX_INT_PROP(debugParameter, DebugParameter)                                                              \
    QX_BOOL_PROP(switchToMinimization, SwitchToMinimization)                                                 \
    QX_WRITABLE_CHILD_PROP(Minimization, minimizationParameters, MinimizationParameters,                     \
                           MinimizationParameters)                                                           \
    /* The measurement time in milliseconds. */                                                              \
    int getMeasurementTime() const {                                                                         \
        return int(m_impl->getMeasurementTime());                                                            \
    }                                                                                                        \
    void setMeasurementTime(int milliseconds);                                                               \
    QX_MIN_STEP(MeasurementTime, int, 100)                                                                   \
    /* Copies source's record into this record's minimization parameters; a missing sub-record or a null     \
       source changes nothing and is reported. */                                                            \
    void setMinimizationParameters(const Minimization* source);

#endif
