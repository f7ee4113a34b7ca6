/*
 * Binds the BalancingAdditionalIdentificationData record to its logging category, which is the
 * only code this record defines here.
 */
#include "common_types/balancing/BalancingAdditionalIdentificationData.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(BalancingAdditionalIdentificationData,
                     "quorix.types.BalancingAdditionalIdentificationData")

} // namespace common_types::balancing
