/*
 * Registers the logging category of the TwoPlaneMinimization record and nothing else.
 */
#include "common_types/balancing/TwoPlaneMinimization.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(TwoPlaneMinimization, "quorix.types.TwoPlaneMinimization")

} // namespace common_types::balancing
