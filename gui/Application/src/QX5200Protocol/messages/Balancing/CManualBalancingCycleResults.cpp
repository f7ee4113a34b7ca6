/*
 * Implements the cycle-results message: constructors that copy or adopt a record, assignment of
 * the record and message parts, and a log line with the record rendered by
 * manual_balancing::toText.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingCycleResults.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "manual_balancing/TextForm.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace common_messages::balancing {

CManualBalancingCycleResults::CManualBalancingCycleResults(QObject* parent)
    : QObject(parent) {}

CManualBalancingCycleResults::CManualBalancingCycleResults(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingCycleResults::CManualBalancingCycleResults(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// The parent comes from copyParent, since QObject cannot be copied.
CManualBalancingCycleResults::CManualBalancingCycleResults(const CManualBalancingCycleResults& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Assignment leaves the QObject parent unchanged.
CManualBalancingCycleResults&
CManualBalancingCycleResults::operator=(const CManualBalancingCycleResults& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

// A class-named logger, created once on first use and shared by all instances.
const log4cxx::LoggerPtr& CManualBalancingCycleResults::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("common_messages.balancing.CManualBalancingCycleResults");
    return logger;
}

// Always logs at WARN level, whatever the record holds; the text is rendered before the print
// call.
void CManualBalancingCycleResults::log() const {
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                        "CManualBalancingCycleResults::log(): %s",
                                        manual_balancing::toText(*m_impl).c_str());
}

} // namespace common_messages::balancing
