/*
 * Defines the record logging of AngleSensorPositionsStat under its own logger name.
 */
#include "auto_balancing/AngleSensorPositionsStat.h"

#include "common_types/RecordLogger.h"

namespace auto_balancing {

QX_RECORD_DEFINE_LOG(AngleSensorPositionsStat, "quorix.mbrecords.AngleSensorPositionsStat")

} // namespace auto_balancing
