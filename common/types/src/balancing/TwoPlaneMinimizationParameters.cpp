/*
 * Binds the TwoPlaneMinimizationParameters record to its logging category, which is its only
 * out-of-line code.
 */
#include "common_types/balancing/TwoPlaneMinimizationParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(TwoPlaneMinimizationParameters, "quorix.types.TwoPlaneMinimizationParameters")

} // namespace common_types::balancing
