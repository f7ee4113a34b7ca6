/*
 * Builds, copies and logs the message that carries the unit's manual_balancing::Settings record.
 * Constructors choose between copying and adopting the record, and copy and assignment carry the
 * header and record across. log() prints the record's text form through one logger that is created
 * once and then reused.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingSettings.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "manual_balancing/TextForm.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace common_messages::balancing {

CManualBalancingSettings::CManualBalancingSettings(QObject* parent)
    : QObject(parent) {}

CManualBalancingSettings::CManualBalancingSettings(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingSettings::CManualBalancingSettings(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CManualBalancingSettings::CManualBalancingSettings(const CManualBalancingSettings& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CManualBalancingSettings& CManualBalancingSettings::operator=(const CManualBalancingSettings& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

// The function-local static is created on the first call only; its dotted name sits under
// "common_messages.balancing" in log4cxx's hierarchy, so configuration for that prefix reaches it.
const log4cxx::LoggerPtr& CManualBalancingSettings::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("common_messages.balancing.CManualBalancingSettings");
    return logger;
}

void CManualBalancingSettings::log() const {
    // toText is built on every call, even when WARN is disabled, because arguments are evaluated
    // before print runs.
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                        "CManualBalancingSettings::log(): %s",
                                        manual_balancing::toText(*m_impl).c_str());
}

} // namespace common_messages::balancing
