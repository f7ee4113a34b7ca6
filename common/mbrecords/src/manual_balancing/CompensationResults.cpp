/*
 * Defines the record logging of CompensationResults under its own logger name.
 */
#include "manual_balancing/CompensationResults.h"

#include "common_types/RecordLogger.h"

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(CompensationResults, "quorix.mbrecords.CompensationResults")

} // namespace manual_balancing
