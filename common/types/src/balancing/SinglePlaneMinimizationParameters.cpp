/*
 * Registers the logging category of the SinglePlaneMinimizationParameters record, which is its
 * only out-of-line code.
 */
#include "common_types/balancing/SinglePlaneMinimizationParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SinglePlaneMinimizationParameters, "quorix.types.SinglePlaneMinimizationParameters")

} // namespace common_types::balancing
