/*
 * Defines the keep-alive wrapper's constructors, which copy or adopt a record through
 * RecordHolder, and its one out-of-line setter.
 */
#include "QX5200Protocol/messages/general/CAliveType.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

namespace common_messages::general {

CAliveType::CAliveType(QObject* parent)
    : QObject(parent) {}

CAliveType::CAliveType(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CAliveType::CAliveType(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CAliveType::CAliveType(const CAliveType& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

void CAliveType::setTransactionId(int transactionId) {
    // Writes the record's TransactionNumber field; the setter's result is dropped, so a refusal
    // shows only in the log.
    qx::setNarrow(*m_impl, &Record::setTransactionNumber, transactionId, "transactionId");
}

} // namespace common_messages::general
