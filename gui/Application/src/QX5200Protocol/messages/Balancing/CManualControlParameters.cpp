/*
 * Builds, copies and assigns the wrapper of a ManualControlParameters record, and hands out a
 * SenderParameters view of its sender sub-record.
 */
#include "QX5200Protocol/messages/Balancing/CManualControlParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualControlParameters::CManualControlParameters(QObject* parent)
    : QObject(parent) {}

CManualControlParameters::CManualControlParameters(const Record& record, QObject* parent)
    : QObject(parent)
    , RecordHolder(&record, qx::copyRecord) {}

// There is no CProtocolMessage base, so copying only gives a new QObject, parented by copyParent,
// and a copy of the record holder.
CManualControlParameters::CManualControlParameters(const CManualControlParameters& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CManualControlParameters& CManualControlParameters::operator=(const CManualControlParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

CManualControlParameters& CManualControlParameters::operator=(Record* record) {
    setImpl(record);
    return *this;
}

// Each call passes the record's current sender sub-record to showPart, so the cached child follows
// a record swapped in by operator=(Record*).
SenderParameters* CManualControlParameters::getSenderParameters() const {
    return qx::showPart(m_senderParameters, m_impl->getSenderParameters());
}

} // namespace common_messages::balancing
