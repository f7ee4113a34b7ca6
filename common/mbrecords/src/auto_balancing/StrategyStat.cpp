/*
 * Defines the record logging of StrategyStat under its own logger name.
 */
#include "auto_balancing/StrategyStat.h"

#include "common_types/RecordLogger.h"

namespace auto_balancing {

QX_RECORD_DEFINE_LOG(StrategyStat, "quorix.mbrecords.StrategyStat")

} // namespace auto_balancing
