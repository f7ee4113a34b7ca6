/*
 * Builds, copies and assigns the wrapper of a SenderDiagnosisParameters record, in the same way as
 * the manual-control parameters. It also gives out a SenderParameters view of the record's sender
 * sub-record.
 */
#include "QX5200Protocol/messages/Balancing/CSenderDiagnosisParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CSenderDiagnosisParameters::CSenderDiagnosisParameters(QObject* parent)
    : QObject(parent) {}

CSenderDiagnosisParameters::CSenderDiagnosisParameters(const Record& record, QObject* parent)
    : QObject(parent)
    , RecordHolder(&record, qx::copyRecord) {}

CSenderDiagnosisParameters::CSenderDiagnosisParameters(const CSenderDiagnosisParameters& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CSenderDiagnosisParameters& CSenderDiagnosisParameters::operator=(const CSenderDiagnosisParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

// The wrapper takes record through setImpl, replacing the record it held. The sender child picks
// up the new record on the next getSenderParameters call.
CSenderDiagnosisParameters& CSenderDiagnosisParameters::operator=(Record* record) {
    setImpl(record);
    return *this;
}

// showPart receives the current record's sender sub-record on each call and updates the mutable
// cached child with it.
SenderParameters* CSenderDiagnosisParameters::getSenderParameters() const {
    return qx::showPart(m_senderParameters, m_impl->getSenderParameters());
}

} // namespace common_messages::balancing
