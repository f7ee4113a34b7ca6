/*
 * Registers the logging category of the BalancingheadPositions record and nothing else.
 */
#include "common_types/balancing/BalancingheadPositions.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(BalancingheadPositions, "quorix.types.BalancingheadPositions")

} // namespace common_types::balancing
