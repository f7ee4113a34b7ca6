/*
 * Constructors and assignment for the manual-balancing state-change message: copying or adopting a
 * record, and copying both the protocol and record bases.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingChangeState.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingChangeState::CManualBalancingChangeState(QObject* parent)
    : QObject(parent) {}

CManualBalancingChangeState::CManualBalancingChangeState(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

// Adopts record, so setStateEvent writes into the caller's record.
CManualBalancingChangeState::CManualBalancingChangeState(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// QObject is non-copyable, so the parent comes from copyParent.
CManualBalancingChangeState::CManualBalancingChangeState(const CManualBalancingChangeState& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Assigns the record, then the message base; the QObject parent is left alone.
CManualBalancingChangeState&
CManualBalancingChangeState::operator=(const CManualBalancingChangeState& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
