/*
 * Binds the SinglePlaneDeterministic record to its logging category and defines nothing more.
 */
#include "common_types/balancing/SinglePlaneDeterministic.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SinglePlaneDeterministic, "quorix.types.SinglePlaneDeterministic")

} // namespace common_types::balancing
