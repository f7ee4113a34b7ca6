/*
 * Builds and copies the Qt message wrapper for a manual_balancing::WeightPositions record. The tag
 * passed to RecordHolder picks between copying the given record and showing it in place.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositions.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingWeightPositions::CManualBalancingWeightPositions(QObject* parent)
    : QObject(parent) {}

CManualBalancingWeightPositions::CManualBalancingWeightPositions(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingWeightPositions::CManualBalancingWeightPositions(Record* record, qx::AdoptRecord,
                                                                 QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// QObject itself can't be copied, so the copy gets a new QObject whose parent copyParent derives
// from other. Only the protocol and record parts are copied.
CManualBalancingWeightPositions::CManualBalancingWeightPositions(const CManualBalancingWeightPositions& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CManualBalancingWeightPositions&
CManualBalancingWeightPositions::operator=(const CManualBalancingWeightPositions& other) {
    // The QObject side, parent included, is left as it was; only the record and then the protocol
    // data are assigned.
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
