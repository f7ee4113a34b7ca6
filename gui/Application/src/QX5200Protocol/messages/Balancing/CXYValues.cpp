/*
 * Builds CXYValues message wrappers over a copied or adopted XYValues record. Copying and
 * assignment carry the CProtocolMessage part and the record, never the QObject.
 */
#include "QX5200Protocol/messages/Balancing/CXYValues.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CXYValues::CXYValues(QObject* parent)
    : QObject(parent) {}

CXYValues::CXYValues(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CXYValues::CXYValues(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CXYValues::CXYValues(const CXYValues& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// The record is assigned first, then the message part; the parent stays as it was.
CXYValues& CXYValues::operator=(const CXYValues& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
