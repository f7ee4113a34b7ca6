/*
 * Couples the DiagnosisValues record with the DIAGNOSIS_VALUES sub type; a failed read or unused
 * bytes at the end of the body reject it and return the record to its defaults.
 */
#ifndef COMMUNICATION_BALANCING_DIAGNOSISVALUESMESSAGE_H
#define COMMUNICATION_BALANCING_DIAGNOSISVALUESMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/DiagnosisValues.h>

namespace communication::balancing {

// Diagnosis samples of the sender's signal.
class MESSAGES_EXPORT DiagnosisValuesMessage
    : public RecordMessage<common_types::balancing::DiagnosisValues, DIAGNOSIS_VALUES> {
public:
    DiagnosisValuesMessage();
    ~DiagnosisValuesMessage() override;
};

} // namespace communication::balancing

#endif
