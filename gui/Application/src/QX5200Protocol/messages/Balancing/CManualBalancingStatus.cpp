/*
 * Builds and copies the message carrying a manual_balancing::ManualBalancingStatus record.
 * Constructors copy or adopt the record, and copy and assignment carry both header and record
 * across.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingStatus.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingStatus::CManualBalancingStatus(QObject* parent)
    : QObject(parent) {}

CManualBalancingStatus::CManualBalancingStatus(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingStatus::CManualBalancingStatus(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CManualBalancingStatus::CManualBalancingStatus(const CManualBalancingStatus& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// The QObject part stays as it is; only the record and the protocol header take the other's
// values.
CManualBalancingStatus& CManualBalancingStatus::operator=(const CManualBalancingStatus& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
