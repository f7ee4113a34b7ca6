/*
 * Builds and copies the message that carries a StorageListMetaData record for screw lists.
 * Constructors either copy the given record or adopt it. The copy constructor and assignment carry
 * both the protocol header and the record over from the other message.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingScrewListMetaData.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingScrewListMetaData::CManualBalancingScrewListMetaData(QObject* parent)
    : QObject(parent) {}

CManualBalancingScrewListMetaData::CManualBalancingScrewListMetaData(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingScrewListMetaData::CManualBalancingScrewListMetaData(Record* record, qx::AdoptRecord,
                                                                     QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CManualBalancingScrewListMetaData::CManualBalancingScrewListMetaData(
    const CManualBalancingScrewListMetaData& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Only the record and header parts change; the QObject part keeps its own parent and object name,
// since QObject is not assignable.
CManualBalancingScrewListMetaData&
CManualBalancingScrewListMetaData::operator=(const CManualBalancingScrewListMetaData& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
