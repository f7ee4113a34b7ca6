/*
 * Declares the sub-parameters that ModuleState's choice carries for manual control: a single
 * SenderParameters record. It has the same shape as SenderDiagnosisParameters.
 */
#ifndef COMMON_TYPES_BALANCING_MANUALCONTROLPARAMETERS_H
#define COMMON_TYPES_BALANCING_MANUALCONTROLPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/SenderParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// The sender record is a plain RECORD field and not OPTIONAL, so manual-control sub-parameters
// always contain a command, which is NONE by default.
#define QX_MANUAL_CONTROL_PARAMETERS_FIELDS(F) F(RECORD, SenderParameters, senderParameters, SenderParameters)

// Sub-parameters of manual control: the sender command to run.
class TYPES_EXPORT ManualControlParameters {
    QX_RECORD(ManualControlParameters, QX_MANUAL_CONTROL_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
