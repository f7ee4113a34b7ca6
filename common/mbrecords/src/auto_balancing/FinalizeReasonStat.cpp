/*
 * Defines the record logging of FinalizeReasonStat under its own logger name.
 */
#include "auto_balancing/FinalizeReasonStat.h"

#include "common_types/RecordLogger.h"

namespace auto_balancing {

QX_RECORD_DEFINE_LOG(FinalizeReasonStat, "quorix.mbrecords.FinalizeReasonStat")

} // namespace auto_balancing
