/*
 * Wraps a monitoring-status record for the protocol layer, passing most queries straight to the
 * record. It adds two decisions of its own: whether supervision may start, and starting it for a
 * module while switching the unit's state. Copies and assignments take the record and the
 * protocol-message part together.
 */
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringStatus.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace common_messages::monitoring {

// eBlocked and eInvalid both fall through to the default and read as INVALID.
QString monitoringStateToString(MonitoringState::Value state) {
    switch (state) {
    case MonitoringState::eSupervision:
        return QStringLiteral("Supervision");
    case MonitoringState::eSetup:
        return QStringLiteral("Setup");
    case MonitoringState::eCalibration:
        return QStringLiteral("Calibration");
    default:
        return QStringLiteral("INVALID");
    }
}

CMonitoringStatus::CMonitoringStatus() = default;

CMonitoringStatus::CMonitoringStatus(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CMonitoringStatus::CMonitoringStatus(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CMonitoringStatus::CMonitoringStatus(const CMonitoringStatus& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CMonitoringStatus& CMonitoringStatus::operator=(const CMonitoringStatus& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CMonitoringStatus::getLogger() {
    // Made on first use and shared by all instances.
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.messages.monitoring.CMonitoringStatus");
    return logger;
}

bool CMonitoringStatus::isSupervisionPossible() const {
    const auto state = m_impl->getState();
    // When the unit is already in supervision, another module may still start.
    if (state == Record::SUPERVISION)
        return true;
    // Otherwise a blocked state, or any module already started, rules it out.
    return state != Record::BLOCKED && !m_impl->isAnyStarted();
}

bool CMonitoringStatus::setSupervisionStarted(Module module) {
    if (m_impl->getState() != Record::SUPERVISION) {
        // The previous state is logged before it is overwritten.
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "switching from %s to supervision", m_impl->getStateAsString());
        m_impl->setState(Record::SUPERVISION);
    }
    // Returns the record's answer; the state stays supervision even when that answer is false.
    return m_impl->setStarted(toTypes(module), true);
}

} // namespace common_messages::monitoring
