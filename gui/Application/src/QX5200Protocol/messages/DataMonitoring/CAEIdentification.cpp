/*
 * Implements the Reflectable wrapper around an AE identification record: one with its own record,
 * one around an adopted record, and copies. Only the parent-only constructor sets an object name.
 * log passes through to the record.
 */
#include "QX5200Protocol/messages/DataMonitoring/CAEIdentification.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::monitoring::ae {

CAEIdentification::CAEIdentification(QObject* parent)
    : Reflectable(parent) {
    setObjectName(QStringLiteral("CAEIdentification"));
}

// The record is adopted, not copied, and no object name is set.
CAEIdentification::CAEIdentification(Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CAEIdentification::CAEIdentification(const CAEIdentification& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CAEIdentification& CAEIdentification::operator=(const CAEIdentification& other) {
    RecordHolder::operator=(other);
    return *this;
}

void CAEIdentification::log() const {
    m_impl->log();
}

} // namespace common_messages::monitoring::ae
