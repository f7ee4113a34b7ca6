/*
 * Builds, copies and logs the message carrying the unit's manual-balancing state as a plain value
 * rather than a held record. The pointer and record constructors copy the state when given one.
 * Otherwise they keep the Idle default and raise a warning assertion. Copy and assignment carry
 * the header and the state, and log() prints the number and its name at TRACE.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingState.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

namespace common_messages::balancing {

CManualBalancingState::CManualBalancingState(QObject* parent)
    : QObject(parent) {}

CManualBalancingState::CManualBalancingState(manual_balancing::ManualBalancingState state, QObject* parent)
    : QObject(parent)
    , m_state(state) {}

CManualBalancingState::CManualBalancingState(const manual_balancing::ManualBalancingState* state,
                                             QObject* parent)
    : QObject(parent) {
    // A null state leaves m_state at its member default, Idle, after the warning.
    if (state)
        m_state = *state;
    else
        QX_ASSERT_WARN("CManualBalancingState: null state, using Idle");
}

CManualBalancingState::CManualBalancingState(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent) {
    // Only the state is read from the record; the pointer is not stored, so the record need not
    // outlive this message.
    if (record)
        m_state = record->getState();
    else
        QX_ASSERT_WARN("CManualBalancingState: null record, using Idle");
}

CManualBalancingState::CManualBalancingState(const CManualBalancingState& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , m_state(other.m_state) {}

CManualBalancingState& CManualBalancingState::operator=(const CManualBalancingState& other) {
    m_state = other.m_state;
    CProtocolMessage::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CManualBalancingState::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("common_messages.balancing.CManualBalancingState");
    return logger;
}

void CManualBalancingState::log() const {
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getTrace(), "state: %d (%s)",
                                        int(m_state), manual_balancing::manualBalancingStateName(m_state));
}

} // namespace common_messages::balancing
