/*
 * Declares the Reflectable wrapper of a common_types::balancing::SpeedSensor record. It has two
 * Qt-registered enums, properties built on them and on ints, and helpers that convert each enum to
 * and from int and text. It has no CProtocolMessage base and exposes setImpl, so the record behind
 * it can be swapped from outside.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CROTATIONSPEEDSENSOR_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CROTATIONSPEEDSENSOR_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/SpeedSensor.h"

namespace common_messages::balancing {

// The rotation-speed sensor of a set; a child of CSet, pointed at the set's sub-record.
class APPLICATION_EXPORT CRotationSpeedSensor
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::SpeedSensor> {
    Q_OBJECT

public:
    // These values are the numbers the int conversions produce and accept, so renumbering a key
    // changes what scalingAnalogRotationSpeedToInt returns and what FromInt maps back. The last
    // key is the fallback for numbers without a key.
    enum ScalingAnalogRotationSpeed : int {
        U_MIN_V_1000 = 0,
        U_MIN_V_2000 = 1,
        U_MIN_V_3000 = 2,
        SCALING_ANALOG_ROTATION_SPEED_INVALID = 3
    };
    Q_ENUM(ScalingAnalogRotationSpeed)
    enum SpeedInput : int {
        // Same numbering rule as the scaling enum: SpeedInputToInt returns these values, and
        // SPEED_INPUT_INVALID is the fallback.
        SPEED_INPUT_CHANNEL1 = 0,
        SPEED_INPUT_CHANNEL2 = 1,
        SPEED_INPUT_INTERNAL = 2,
        SPEED_INPUT_INVALID = 3
    };
    Q_ENUM(SpeedInput)

    QX_ENUM_PROP(ScalingAnalogRotationSpeed, scalingOfAnalogOutput, ScalingOfAnalogOutput,
                 SCALING_ANALOG_ROTATION_SPEED_INVALID)
    QX_INT_PROP(limit1, Limit1)
    QX_INT_PROP(limit2, Limit2)
    QX_ENUM_PROP(SpeedInput, rotationSpeedInput, RotationSpeedInput, SPEED_INPUT_INVALID)
    QX_INT_PROP(internalRotationSpeed, InternalRotationSpeed)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CRotationSpeedSensor(QObject* parent = nullptr);
    CRotationSpeedSensor(const CRotationSpeedSensor& other);
    CRotationSpeedSensor& operator=(const CRotationSpeedSensor& other);

    // Q_INVOKABLE makes this callable through Qt's meta-object system as well as from C++; the
    // answer comes from the record.
    Q_INVOKABLE bool isInternalRotationSpeedAvailable() const {
        return m_impl->isInternalRotationSpeedAvailable();
    }

    // A plain cast, so it never yields the fallback. For example, U_MIN_V_2000 gives 1.
    static int scalingAnalogRotationSpeedToInt(ScalingAnalogRotationSpeed scaling) { return int(scaling); }
    static ScalingAnalogRotationSpeed scalingAnalogRotationSpeedFromInt(int number);
    static QString scalingAnalogRotationSpeedToString(ScalingAnalogRotationSpeed scaling);
    int SpeedInputToInt(SpeedInput input) const { return int(input); }
    SpeedInput SpeedInputFromInt(int number) const;
    QString SpeedInputToString(SpeedInput input) const;

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    // Equal when the records' contents match; which record each wrapper holds does not matter.
    bool operator==(const CRotationSpeedSensor& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CRotationSpeedSensor& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
