/*
 * Constructors and assignment for the diagnosis-samples message, combining a parent from
 * copyParent with copies of the message and record bases.
 */
#include "QX5200Protocol/messages/Balancing/CDiagnosisValues.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CDiagnosisValues::CDiagnosisValues(QObject* parent)
    : QObject(parent) {}

CDiagnosisValues::CDiagnosisValues(Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CDiagnosisValues::CDiagnosisValues(const CDiagnosisValues& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Only the record and message bases change; the QObject parent stays.
CDiagnosisValues& CDiagnosisValues::operator=(const CDiagnosisValues& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

// Delegates to the two-argument constructor, which already adopts, so both forms behave alike.
CDiagnosisValues::CDiagnosisValues(Record* record, qx::AdoptRecord, QObject* parent)
    : CDiagnosisValues(record, parent) {}

} // namespace common_messages::balancing
