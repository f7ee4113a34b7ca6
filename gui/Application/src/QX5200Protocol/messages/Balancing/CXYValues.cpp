#include "QX5200Protocol/messages/Balancing/CXYValues.h"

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
    : QObject(other.parent())
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CXYValues& CXYValues::operator=(const CXYValues& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
