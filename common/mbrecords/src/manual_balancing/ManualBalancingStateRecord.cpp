/*
 * Defines the record logging of ManualBalancingStateRecord under its own logger name.
 */
#include "manual_balancing/ManualBalancingStateRecord.h"

#include "common_types/RecordLogger.h"

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(ManualBalancingStateRecord, "quorix.mbrecords.ManualBalancingStateRecord")

} // namespace manual_balancing
