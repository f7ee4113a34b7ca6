/*
 * Implements the AE parameters message: its constructors, a process-wide default instance, and
 * sensor-type access that signals when the record's any-active-sensor state changes. setSensorType
 * compares that state before and after the write, so only a change in that state is announced.
 */
#include "QX5200Protocol/messages/DataMonitoring/CAEParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::monitoring::ae {

namespace {
const QString kObjectName = QStringLiteral("AEParameters");
} // namespace

CAEParameters::CAEParameters(QObject* parent, bool staticDefaults)
    : Reflectable(parent) {
    setObjectName(kObjectName);
    if (staticDefaults) {
        // With staticDefaults, sensor 1 is set active first, and the loop then sets indices 1, 2
        // and 3 passive.
        m_impl->setSensorType(AE_SENSOR_1, stpActive);
        for (size_t sensor = AE_SENSOR_2; sensor < AE_MAX_SENSORS; ++sensor)
            m_impl->setSensorType(sensor, stpPassive);
    }
}

CAEParameters::CAEParameters(Record* record, qx::AdoptRecord, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CAEParameters::CAEParameters(const CAEParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {
    setObjectName(kObjectName);
}

CAEParameters& CAEParameters::operator=(const CAEParameters& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

CAEParameters& CAEParameters::staticAEParameters() {
    // A function-local static, built once on first call without a parent and kept until the
    // program ends.
    static CAEParameters parameters(nullptr, true);
    return parameters;
}

// Returns false for every editor.
bool CAEParameters::closeImplChangeEditor(int) const {
    return false;
}

CAEParameters::TSensorType CAEParameters::sensorType(size_t index) const {
    return qx::toLocalEnum(int(m_impl->getSensorType(index)), stpInvalid);
}

void CAEParameters::setSensorType(size_t index, TSensorType type) {
    // The state is read before the write so that only a change in it is signalled, not every
    // write.
    const bool anyActiveBefore = m_impl->isAnyActiveSensorEnabled();
    // The type goes through toLocalEnum with stpInvalid before being narrowed to uint8_t.
    m_impl->setSensorType(index, uint8_t(qx::toLocalEnum(int(type), stpInvalid)));
    if (m_impl->isAnyActiveSensorEnabled() != anyActiveBefore)
        Q_EMIT aEParametersSensorsChanged(this, metaObject()->indexOfProperty("isAnyActiveSensorEnabled"));
}

// Hold time steps by 10, the same step the header's property declaration uses.
QX_DEFINE_STEP_INT_PROP(CAEParameters, holdTimeInMs, HoldTimeInMs, 10)

} // namespace common_messages::monitoring::ae
