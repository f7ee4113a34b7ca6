/*
 * Declares the sub-parameters that ModuleState's choice carries for sender diagnosis: one
 * SenderParameters record. It has the same shape as ManualControlParameters, and the choice's kind
 * tells the two apart.
 */
#ifndef COMMON_TYPES_BALANCING_SENDERDIAGNOSISPARAMETERS_H
#define COMMON_TYPES_BALANCING_SENDERDIAGNOSISPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/SenderParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_SENDER_DIAGNOSIS_PARAMETERS_FIELDS(F)                                                             \
    F(RECORD, SenderParameters, senderParameters, SenderParameters)

// Sub-parameters of sender diagnosis: the sender command to run.
class TYPES_EXPORT SenderDiagnosisParameters {
    QX_RECORD(SenderDiagnosisParameters, QX_SENDER_DIAGNOSIS_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
