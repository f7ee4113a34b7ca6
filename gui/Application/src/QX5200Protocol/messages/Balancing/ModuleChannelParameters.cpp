#include "QX5200Protocol/messages/Balancing/ModuleChannelParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace quorix::Application::types {

ModuleChannelParameters::ModuleChannelParameters(QObject* parent)
    : Reflectable(parent) {
    createSensors();
}

ModuleChannelParameters::ModuleChannelParameters(Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    createSensors();
}

ModuleChannelParameters::ModuleChannelParameters(const ModuleChannelParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {
    createSensors();
}

ModuleChannelParameters& ModuleChannelParameters::operator=(const ModuleChannelParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

ModuleChannelParameters::~ModuleChannelParameters() = default;

void ModuleChannelParameters::createSensors() {
    setObjectName(QStringLiteral("ModuleChannelParameters"));
    for (size_t i = 0; i < m_sensors.size(); ++i) {
        m_sensors[i] = std::make_unique<ModuleSensorParameters>();
        m_sensors[i]->setObjectName(QStringLiteral("channel%1").arg(i + 1));
    }
    m_sensors[0]->setImpl(m_impl->getSensor1());
}

void ModuleChannelParameters::setImpl(Record* record) {
    RecordHolder::setImpl(record);
    m_sensors[0]->setImpl(m_impl->getSensor1());
    getChannel2();
    getChannel3();
    getChannel4();
}

ModuleSensorParameters* ModuleChannelParameters::getChannel1() const {
    return qx::showPart(*m_sensors[0], m_impl->getSensor1());
}

ModuleSensorParameters* ModuleChannelParameters::getChannel2() const {
    return qx::showPart(*m_sensors[1], m_impl->getSensor2());
}

ModuleSensorParameters* ModuleChannelParameters::getChannel3() const {
    return qx::showPart(*m_sensors[2], m_impl->getSensor3());
}

ModuleSensorParameters* ModuleChannelParameters::getChannel4() const {
    return qx::showPart(*m_sensors[3], m_impl->getSensor4());
}

} // namespace quorix::Application::types
