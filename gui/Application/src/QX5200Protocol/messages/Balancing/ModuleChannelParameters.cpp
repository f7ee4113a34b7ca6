/*
 * Wraps one channel record of the balancing module for Qt reflection and exposes its four sensors
 * as child objects. Each getChannelN goes through showSensor, which maps the index to the record's
 * sensor through sensorPart, builds the ModuleSensorParameters child in m_sensors on first use and
 * hands it to qx::showPart with that sensor. setImpl swaps the record and then re-shows every
 * child already built over the new record's sensors, so those children follow the new record. All
 * three constructors give the object the same name.
 */
#include "QX5200Protocol/messages/Balancing/ModuleChannelParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace quorix::Application::types {

ModuleChannelParameters::ModuleChannelParameters(QObject* parent)
    : Reflectable(parent) {
    setObjectName(QStringLiteral("ModuleChannelParameters"));
}

ModuleChannelParameters::ModuleChannelParameters(Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    setObjectName(QStringLiteral("ModuleChannelParameters"));
}

ModuleChannelParameters::ModuleChannelParameters(const ModuleChannelParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {
    setObjectName(QStringLiteral("ModuleChannelParameters"));
}

// Assigns only the record part; QObject state such as name and parent stays with this object.
ModuleChannelParameters& ModuleChannelParameters::operator=(const ModuleChannelParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

ModuleChannelParameters::~ModuleChannelParameters() = default;

void ModuleChannelParameters::setImpl(Record* record) {
    RecordHolder::setImpl(record);
    // Only children already built are re-shown; the rest get built and shown by showSensor when
    // first read.
    for (size_t i = 0; i < m_sensors.size(); ++i) {
        if (m_sensors[i])
            qx::showPart(*m_sensors[i], sensorPart(i));
    }
}

common_types::balancing::ModuleSensorParameters* ModuleChannelParameters::sensorPart(size_t index) const {
    switch (index) {
    case 0:
        return m_impl->getSensor1();
    case 1:
        return m_impl->getSensor2();
    case 2:
        return m_impl->getSensor3();
    // Any index of 3 or more reads sensor 4; showSensor's callers pass only 0 to 3.
    default:
        return m_impl->getSensor4();
    }
}

ModuleSensorParameters* ModuleChannelParameters::showSensor(size_t index) const {
    auto* const part = sensorPart(index);
    // Returns before touching m_sensors, so no child is built for a sensor the record lacks.
    if (!part)
        return nullptr;
    // A reference into the mutable array lets this const getter fill the slot; index must be below
    // 4, since the array is indexed unchecked.
    std::unique_ptr<ModuleSensorParameters>& sensor = m_sensors[index];
    if (!sensor) {
        sensor = std::make_unique<ModuleSensorParameters>();
        // index + 1 gives the names "channel1" to "channel4" for indices 0 to 3.
        sensor->setObjectName(QStringLiteral("channel%1").arg(index + 1));
    }
    return qx::showPart(*sensor, part);
}

ModuleSensorParameters* ModuleChannelParameters::getChannel1() const {
    return showSensor(0);
}

ModuleSensorParameters* ModuleChannelParameters::getChannel2() const {
    return showSensor(1);
}

ModuleSensorParameters* ModuleChannelParameters::getChannel3() const {
    return showSensor(2);
}

ModuleSensorParameters* ModuleChannelParameters::getChannel4() const {
    return showSensor(3);
}

} // namespace quorix::Application::types
