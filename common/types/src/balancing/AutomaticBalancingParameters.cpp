/*
 * Gives the AutomaticBalancingParameters record its own logging category and no other out-of-line
 * code.
 */
#include "common_types/balancing/AutomaticBalancingParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(AutomaticBalancingParameters, "quorix.types.AutomaticBalancingParameters")

} // namespace common_types::balancing
