/*
 * Implements the error status message's constructors: an empty one, one that copies a given
 * record, one that adopts a record without copying it, and copy construction and assignment that
 * carry both the record and the CProtocolMessage state.
 */
#include "QX5200Protocol/messages/DataMonitoring/CErrorStatus.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::monitoring {

CErrorStatus::CErrorStatus() = default;

CErrorStatus::CErrorStatus(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CErrorStatus::CErrorStatus(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CErrorStatus::CErrorStatus(const CErrorStatus& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Assigns the record first and the protocol message part second, and leaves the parent unchanged.
CErrorStatus& CErrorStatus::operator=(const CErrorStatus& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::monitoring
