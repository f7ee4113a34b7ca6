/*
 * Defines the record logging of InProcessStat under its own logger name.
 */
#include "auto_balancing/InProcessStat.h"

#include "common_types/RecordLogger.h"

namespace auto_balancing {

QX_RECORD_DEFINE_LOG(InProcessStat, "quorix.mbrecords.InProcessStat")

} // namespace auto_balancing
