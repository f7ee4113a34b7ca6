#include "common_types/monitoring/SwitchActiveMonitoringSet.h"

#include "common_types/RecordLogger.h"

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(SwitchActiveMonitoringSet, "quorix.types.SwitchActiveMonitoringSet")

} // namespace common_types::monitoring
