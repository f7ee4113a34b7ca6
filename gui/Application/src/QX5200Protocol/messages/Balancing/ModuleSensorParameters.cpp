#include "QX5200Protocol/messages/Balancing/ModuleSensorParameters.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace quorix::Application::types {

ModuleSensorParameters::ModuleSensorParameters(QObject* parent)
    : Reflectable(parent) {}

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

ModuleSensorParameters::UnbalanceSensorType ModuleSensorParameters::intToSensorType(quint16 number) const {
    switch (number) {
    case 0:
    case 1:
    case 2:
    case 3:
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

} // namespace quorix::Application::types
