#include "QX5200Protocol/messages/Balancing/CStrategyStat.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace common_messages::balancing {

CStrategyStat::CStrategyStat(QObject* parent)
    : QObject(parent) {
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(const CStrategyStat& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other)
    , m_creationTimestamp(other.m_creationTimestamp) {}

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
