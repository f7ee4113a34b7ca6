/*
 * Implements the rotation-speed sensor wrapper: copying, conversions between the two sensor enums
 * and ints or key names, and the definitions of its reflected properties. The enum conversions and
 * enum properties are each given that enum's INVALID value as fallback.
 */
#include "QX5200Protocol/messages/Balancing/CRotationSpeedSensor.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CRotationSpeedSensor::CRotationSpeedSensor(QObject* parent)
    : Reflectable(parent) {}

// Only default and copy construction exist; another record can be attached afterwards with the
// public setImpl.
CRotationSpeedSensor::CRotationSpeedSensor(const CRotationSpeedSensor& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CRotationSpeedSensor& CRotationSpeedSensor::operator=(const CRotationSpeedSensor& other) {
    RecordHolder::operator=(other);
    return *this;
}

CRotationSpeedSensor::ScalingAnalogRotationSpeed
CRotationSpeedSensor::scalingAnalogRotationSpeedFromInt(int number) {
    // A number matching a key gives that key, while a number without a key gives the fallback. For
    // example, 2 gives U_MIN_V_3000 and 7 gives SCALING_ANALOG_ROTATION_SPEED_INVALID.
    return qx::toLocalEnum(number, SCALING_ANALOG_ROTATION_SPEED_INVALID);
}

QString CRotationSpeedSensor::scalingAnalogRotationSpeedToString(ScalingAnalogRotationSpeed scaling) {
    return qx::keyOf(scaling, SCALING_ANALOG_ROTATION_SPEED_INVALID);
}

// Same rule for the speed input: 2 gives SPEED_INPUT_INTERNAL and -1 gives SPEED_INPUT_INVALID.
// Unlike the scaling helpers, these are const members and need an object.
CRotationSpeedSensor::SpeedInput CRotationSpeedSensor::SpeedInputFromInt(int number) const {
    return qx::toLocalEnum(number, SPEED_INPUT_INVALID);
}

QString CRotationSpeedSensor::SpeedInputToString(SpeedInput input) const {
    return qx::keyOf(input, SPEED_INPUT_INVALID);
}

// The enum properties take the INVALID values as their fallbacks; the limits and the internal
// speed are plain int properties.
QX_DEFINE_ENUM_PROP(CRotationSpeedSensor, ScalingAnalogRotationSpeed, scalingOfAnalogOutput,
                    ScalingOfAnalogOutput, SCALING_ANALOG_ROTATION_SPEED_INVALID)
QX_DEFINE_INT_PROP(CRotationSpeedSensor, limit1, Limit1)
QX_DEFINE_INT_PROP(CRotationSpeedSensor, limit2, Limit2)
QX_DEFINE_ENUM_PROP(CRotationSpeedSensor, SpeedInput, rotationSpeedInput, RotationSpeedInput,
                    SPEED_INPUT_INVALID)
QX_DEFINE_INT_PROP(CRotationSpeedSensor, internalRotationSpeed, InternalRotationSpeed)

} // namespace common_messages::balancing
