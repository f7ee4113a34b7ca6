#include "common_types/monitoring/OutData.h"

#include "common_types/RecordLogger.h"

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(OutData, "quorix.types.OutData")

} // namespace common_types::monitoring
