/*
 * Gives the SinglePlaneMinimization record its logging category and no other code.
 */
#include "common_types/balancing/SinglePlaneMinimization.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SinglePlaneMinimization, "quorix.types.SinglePlaneMinimization")

} // namespace common_types::balancing
