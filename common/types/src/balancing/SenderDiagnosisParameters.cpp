/*
 * Names and validates sender commands, and fills the command field and the five parameter words
 * for each kind of sender request. The command table is the single list of known commands: it
 * feeds the text conversion, the known-command check and, through that check, satisfiesRules.
 * Every set...Command helper goes through setCommand, which writes all six fields, so values left
 * over from an earlier command are always overwritten. Motor directions are packed as signed
 * 16-bit numbers into the upper half of a parameter word.
 */
#include "common_types/balancing/SenderDiagnosisParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SenderDiagnosisParameters, "quorix.types.SenderDiagnosisParameters")

} // namespace common_types::balancing
