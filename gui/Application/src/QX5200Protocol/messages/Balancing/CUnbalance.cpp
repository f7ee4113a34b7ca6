/*
 * Builds CUnbalance message wrappers either over a copy of a record or over an adopted one. The
 * choice is made by the qx::copyRecord or qx::adoptRecord tag passed to RecordHolder.
 */
#include "QX5200Protocol/messages/Balancing/CUnbalance.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CUnbalance::CUnbalance(QObject* parent)
    : QObject(parent) {}

CUnbalance::CUnbalance(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CUnbalance::CUnbalance(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CUnbalance::CUnbalance(const CUnbalance& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Copies the record first and then the CProtocolMessage part. The QObject side is left untouched.
CUnbalance& CUnbalance::operator=(const CUnbalance& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
