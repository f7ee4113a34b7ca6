#include "common_types/monitoring/SingleLimitConfiguration.h"

#include "common_types/RecordLogger.h"

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(SingleLimitConfiguration, "quorix.types.SingleLimitConfiguration")

} // namespace common_types::monitoring
