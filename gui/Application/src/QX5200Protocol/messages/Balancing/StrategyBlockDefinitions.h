/*
 * Holds the source-side definitions for the members that the block macros declare; a class's
 * source file expands each macro once with the class name and the block's arguments. The
 * deterministic block defines the step, scaled and enum properties and the minimization child,
 * plus two hand-written setters. setMeasurementTime narrows the milliseconds through
 * qx::setNarrow. setMinimizationParameters logs a warning and returns if the record has no
 * minimization sub-record or the source is null, naming the missing side; otherwise it copies the
 * source's record into the sub-record and shows m_minimizationParameters over it again. The
 * expanding class must supply m_impl, Record, getLogger() and m_minimizationParameters.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_STRATEGYBLOCKDEFINITIONS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_STRATEGYBLOCKDEFINITIONS_H

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "logtap/QtAssert.h"

// The members declared by QX_DETERMINISTIC_BLOCK and QX_MINIMIZATION_PLANE_BLOCK, for the source files of
// the classes that use them: the class, then the block's arguments.
#define QX_DEFINE_DETERMINISTIC_BLOCK(Class, directionName, DirectionName, Minimization)                     \
    QX_DEFINE_STEP_INT_PROP(Class, maxBalancingTime, MaxBalancingTime, 10)                                   \
    QX_DEFINE_STEP_INT_PROP(Class, settlingTime, SettlingTime, 10)                                           \
    QX_DEFINE_SCALED_PROP(Class, qx::Milliseconds, measurementTimeInSeconds, MeasurementTimeInSeconds,       \
                          MeasurementTime, 0.1, 1)                                                           \
    QX_DEFINE_STEP_INT_PROP(Class, acceptedUnbalanceEnlargement, AcceptedUnbalanceEnlargement, 10)           \
    QX_DEFINE_ENUM_FIELD_PROP(Class, RotationDirection, directionName, DirectionName, RotationDirection,     \
                              DIRECTION_INVALID)                                                             \
    QX_DEFINE_ENUM_PROP(Class, RotationDirection, scalingOfBalancingHead, ScalingOfBalancingHead,            \
                        DIRECTION_INVALID)                                                                   \
    QX_DEFINE_INT_PROP(Class, testUnbalance, TestUnbalance)                                                  \
    QX_DEFINE_INT_PROP(Class, debugParameter, DebugParameter)                                                \
    QX_DEFINE_WRITABLE_CHILD_PROP(Class, Minimization, minimizationParameters, MinimizationParameters,       \
                                  MinimizationParameters)                                                    \
    void Class::setMeasurementTime(int milliseconds) {                                                       \
        qx::setNarrow(*m_impl, &Record::setMeasurementTime, milliseconds, "measurementTime");                \
    }                                                                                                        \
    void Class::setMinimizationParameters(const Minimization* source) {                                      \
        auto* const part = m_impl->getMinimizationParameters();                                              \
        if (!part || !source) {                                                                              \
            QX_LOG_LOCATED(getLogger(), log4cxx::Level::getWarn(), "setMinimizationParameters: %s",          \
                           part ? "null parameters" : "no sub-record");                                      \
            return;                                                                                          \
        }                                                                                                    \
        *part = *source->impl();                                                                             \
        qx::showPart(m_minimizationParameters, part);                                                        \
    }

#define QX_DEFINE_MINIMIZATION_PLANE_BLOCK(Class)                                                            \
    QX_DEFINE_STEP_INT_PROP(Class, measurementTime, MeasurementTime, 1)                                      \
    QX_DEFINE_SCALED_PROP(Class, qx::HalfSteps, motorSpeedMultiplier, MotorSpeedMultiplier,                  \
                          MotorSpeedMultiplier, 0.5, 1)                                                      \
    QX_DEFINE_ENUM_PROP(Class, SampleAndHold, sampleAndHold, SampleAndHold, SAMPLE_HOLD_INVALID)             \
    QX_DEFINE_ENUM_PROP(Class, MinimizationStrategy, minimizationStrategy, MinimizationStrategy,             \
                        MINIMIZATION_STRATEGY_INVALID)

#endif
