/*
 * Defines the record logging of CompensatoryWeightStat under its own logger name.
 */
#include "auto_balancing/CompensatoryWeightStat.h"

#include "common_types/RecordLogger.h"

namespace auto_balancing {

QX_RECORD_DEFINE_LOG(CompensatoryWeightStat, "quorix.mbrecords.CompensatoryWeightStat")

} // namespace auto_balancing
