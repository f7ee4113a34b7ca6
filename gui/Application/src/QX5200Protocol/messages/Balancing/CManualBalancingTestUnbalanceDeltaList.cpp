/*
 * Builds and copies the message that carries a manual_balancing::TestUnbalanceDeltaList record.
 * Each constructor sets the QObject parent and chooses whether RecordHolder copies or adopts its
 * record. Copy and assignment move both the header and the record over.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingTestUnbalanceDeltaList.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingTestUnbalanceDeltaList::CManualBalancingTestUnbalanceDeltaList(QObject* parent)
    : QObject(parent) {}

CManualBalancingTestUnbalanceDeltaList::CManualBalancingTestUnbalanceDeltaList(const Record* record,
                                                                               QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingTestUnbalanceDeltaList::CManualBalancingTestUnbalanceDeltaList(Record* record,
                                                                               qx::AdoptRecord,
                                                                               QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// QObject is not copyable, so the parent is taken from copyParent(other) rather than copied.
CManualBalancingTestUnbalanceDeltaList::CManualBalancingTestUnbalanceDeltaList(
    const CManualBalancingTestUnbalanceDeltaList& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// The QObject part keeps its parent and name; only the record and header change.
CManualBalancingTestUnbalanceDeltaList&
CManualBalancingTestUnbalanceDeltaList::operator=(const CManualBalancingTestUnbalanceDeltaList& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
