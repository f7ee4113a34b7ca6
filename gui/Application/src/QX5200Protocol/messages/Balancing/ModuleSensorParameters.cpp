/*
 * Implements the sensor wrapper's conversions between record numbers and its local enums. The
 * unbalance sensor type is written through qx::setLocalEnum with eInvalidSensorType and read back
 * by the header's getter through intToSensorType, which folds several record numbers onto one
 * member. The QX_DEFINE_* lines generate the accessors for sensitiveness, RPM type and divider.
 * The string conversions call qx::keyOf with each enum's invalid member.
 */
#include "QX5200Protocol/messages/Balancing/ModuleSensorParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace quorix::Application::types {

ModuleSensorParameters::ModuleSensorParameters(QObject* parent)
    : Reflectable(parent) {}

// Takes a const record, so it goes through qx::copyRecord rather than holding the caller's record.
ModuleSensorParameters::ModuleSensorParameters(const Record& record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(&record, qx::copyRecord) {}

ModuleSensorParameters::ModuleSensorParameters(const ModuleSensorParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

ModuleSensorParameters& ModuleSensorParameters::operator=(const ModuleSensorParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

void ModuleSensorParameters::setUnbalanceSensorType(UnbalanceSensorType type) {
    qx::setLocalEnum(*m_impl, &Record::setUnbalanceSensorType, type, eInvalidSensorType,
                     "unbalanceSensorType");
}

// Worked cases: 2 gives eKV710, 4 and 5 both give eKVsActive (5), 6 gives eUserDefinedActive, 9
// gives eInvalidSensorType.
ModuleSensorParameters::UnbalanceSensorType ModuleSensorParameters::intToSensorType(quint16 number) const {
    switch (number) {
    case 0:
    case 1:
    case 2:
    case 3:
        // The cast is exact because members 0 to 3 carry those same numbers.
        return UnbalanceSensorType(number);
    case 4:
    case 5:
        return eKVsActive;
    case 6:
        return eUserDefinedActive;
    default:
        return eInvalidSensorType;
    }
}

QString ModuleSensorParameters::sensorTypeToString(UnbalanceSensorType type) const {
    // the keys without their "e"
    return qx::keyOf(type, eInvalidSensorType).mid(1);
}

QX_DEFINE_INT_PROP(ModuleSensorParameters, unbalanceSensorSensitiveness, UnbalanceSensorSensitiveness)
QX_DEFINE_ENUM_PROP(ModuleSensorParameters, RPMType, rotationSpeedSensorType, RotationSpeedSensorType,
                    eInvalidRPMType)
QX_DEFINE_ENUM_PROP(ModuleSensorParameters, RPM_Divider, rotationSpeedDivider, RotationSpeedDivider,
                    RPM_Divider_INVALID)

ModuleSensorParameters::RPMType ModuleSensorParameters::RPMTypeFromInt(quint16 number) const {
    // The quint16 is widened to int before conversion, with eInvalidRPMType passed as the fallback
    // argument.
    return qx::toLocalEnum(int(number), eInvalidRPMType);
}

QString ModuleSensorParameters::RPMTypeToString(RPMType type) const {
    return qx::keyOf(type, eInvalidRPMType);
}

ModuleSensorParameters::RPM_Divider ModuleSensorParameters::intToRPM_Divider(quint16 number) const {
    return qx::toLocalEnum(int(number), RPM_Divider_INVALID);
}

// Unlike sensorTypeToString, the key's first character is kept here.
QString ModuleSensorParameters::RPM_DividerToString(RPM_Divider divider) const {
    return qx::keyOf(divider, RPM_Divider_INVALID);
}

} // namespace quorix::Application::types
