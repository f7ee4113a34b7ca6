/*
 * Builds, copies and logs the message carrying a manual_balancing::balancing::XYValues record for
 * two planes. The constructors copy or adopt the record, and copy and assignment carry both header
 * and record across. log() checks DEBUG first. It then derives an Unbalance from the record and
 * prints a heading followed by one line per plane with X, Y and the unbalance value and angle.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingSmoothedXYValues.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "manual_balancing/balancing/Unbalance.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/ScopedBlockIndentation.h"

namespace common_messages::balancing {

CManualBalancingSmoothedXYValues::CManualBalancingSmoothedXYValues(QObject* parent)
    : QObject(parent) {}

CManualBalancingSmoothedXYValues::CManualBalancingSmoothedXYValues(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingSmoothedXYValues::CManualBalancingSmoothedXYValues(Record* record, qx::AdoptRecord,
                                                                   QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CManualBalancingSmoothedXYValues::CManualBalancingSmoothedXYValues(
    const CManualBalancingSmoothedXYValues& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CManualBalancingSmoothedXYValues&
CManualBalancingSmoothedXYValues::operator=(const CManualBalancingSmoothedXYValues& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CManualBalancingSmoothedXYValues::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("common_messages.balancing.CManualBalancingSmoothedXYValues");
    return logger;
}

void CManualBalancingSmoothedXYValues::log() const {
    const log4cxx::LoggerPtr& logger = getLogger();
    // Returning early when DEBUG is off skips building the Unbalance and formatting four numbers
    // per plane.
    if (!logger->isDebugEnabled())
        return;
    // The per-plane value and angle come from this Unbalance, computed from the same record that X
    // and Y are read from.
    const manual_balancing::Unbalance unbalance(*m_impl);
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getDebug(),
                                        "CManualBalancingSmoothedXYValues");
    // Lives until log() returns, so both plane lines are printed while it exists.
    log4cxx::helpers::ScopedBlockIndentation indentation;
    // Each %6.1f pads to six characters with one decimal, so 12.345 prints as " 12.3" and the
    // columns line up across the two planes.
    log4cxx::Log4CxxPrintWrapper::print(
        logger, log4cxx::Level::getDebug(),
        "Plane 1: XY(%6.1f, %6.1f)     Unbalance(value=%6.1f, angleDeg=%6.1f)   ", m_impl->getX1(),
        m_impl->getY1(), unbalance.getValue1(), unbalance.getAngle1());
    log4cxx::Log4CxxPrintWrapper::print(
        logger, log4cxx::Level::getDebug(),
        "Plane 2: XY(%6.1f, %6.1f)     Unbalance(value=%6.1f, angleDeg=%6.1f)   ", m_impl->getX2(),
        m_impl->getY2(), unbalance.getValue2(), unbalance.getAngle2());
}

} // namespace common_messages::balancing
