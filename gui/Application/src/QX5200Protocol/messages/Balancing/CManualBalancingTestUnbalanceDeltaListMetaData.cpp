/*
 * Builds and copies the message that carries a StorageListMetaData record for test-unbalance delta
 * lists. Constructors copy or adopt the record. Copy construction and assignment carry over both
 * the protocol header and the record.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingTestUnbalanceDeltaListMetaData.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingTestUnbalanceDeltaListMetaData::CManualBalancingTestUnbalanceDeltaListMetaData(
    QObject* parent)
    : QObject(parent) {}

CManualBalancingTestUnbalanceDeltaListMetaData::CManualBalancingTestUnbalanceDeltaListMetaData(
    const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingTestUnbalanceDeltaListMetaData::CManualBalancingTestUnbalanceDeltaListMetaData(
    Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// copyParent(other) supplies the QObject parent, since QObject itself cannot be copied.
CManualBalancingTestUnbalanceDeltaListMetaData::CManualBalancingTestUnbalanceDeltaListMetaData(
    const CManualBalancingTestUnbalanceDeltaListMetaData& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// The record is assigned before the header; the QObject part is untouched.
CManualBalancingTestUnbalanceDeltaListMetaData& CManualBalancingTestUnbalanceDeltaListMetaData::operator=(
    const CManualBalancingTestUnbalanceDeltaListMetaData& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
