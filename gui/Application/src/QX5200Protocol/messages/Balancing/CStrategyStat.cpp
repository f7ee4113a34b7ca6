#include "QX5200Protocol/messages/Balancing/CStrategyStat.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace common_messages::balancing {

CStrategyStat::CStrategyStat(QObject* parent)
    : QObject(parent) {
    showParts();
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {
    showParts();
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(const CStrategyStat& other)
    : QObject(other.parent())
    , CProtocolMessage(other)
    , RecordHolder(other)
    , m_creationTimestamp(other.m_creationTimestamp) {
    showParts();
}

CStrategyStat& CStrategyStat::operator=(const CStrategyStat& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    m_creationTimestamp = other.m_creationTimestamp;
    return *this;
}

const log4cxx::LoggerPtr& CStrategyStat::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("balancingApp");
    return logger;
}

void CStrategyStat::showParts() {
    m_settings.setImpl(m_impl->getSettings());
    m_finalizeReason.setImpl(m_impl->getFinalizeReason());
    m_inProcess.setImpl(m_impl->getInProcess());
    m_startPlane1.setImpl(m_impl->getStartPositionsAngleSensorPlane1());
    m_startPlane2.setImpl(m_impl->getStartPositionsAngleSensorPlane2());
    m_finalPlane1.setImpl(m_impl->getFinalPositionsAngleSensorPlane1());
    m_finalPlane2.setImpl(m_impl->getFinalPositionsAngleSensorPlane2());
    m_weightPlane1.setImpl(m_impl->getCompensatoryWeightPlane1());
    m_weightPlane2.setImpl(m_impl->getCompensatoryWeightPlane2());
}

qint64 CStrategyStat::getAgeInSeconds() const {
    const qint64 age = qint64(m_impl->getTimestamp2()) - qint64(m_impl->getTimestamp1());
    if (age >= 0)
        return age;
    if (getLogger()->isWarnEnabled())
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "statistics time stamps run backwards by %lld s, age taken as 0",
                                            -age);
    return 0;
}

void CStrategyStat::updateLocalCreationTimestamp() {
    m_creationTimestamp = QDateTime::currentDateTime().addSecs(-getAgeInSeconds());
}

} // namespace common_messages::balancing
