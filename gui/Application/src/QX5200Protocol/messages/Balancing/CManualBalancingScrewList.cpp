/*
 * Wraps a manual_balancing::storage::ScrewList record as a protocol message with Qt-object, header
 * and record parts. Each constructor builds the QObject part from a parent and chooses how
 * RecordHolder gets its record. Copy and assignment carry both the header and the record across.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingScrewList.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingScrewList::CManualBalancingScrewList(QObject* parent)
    : QObject(parent) {}

CManualBalancingScrewList::CManualBalancingScrewList(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingScrewList::CManualBalancingScrewList(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// QObject cannot be copied, so the copy's parent comes from copyParent(other).
CManualBalancingScrewList::CManualBalancingScrewList(const CManualBalancingScrewList& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CManualBalancingScrewList& CManualBalancingScrewList::operator=(const CManualBalancingScrewList& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
