/*
 * Registers the logging category of the SwitchActiveSet record and nothing else.
 */
#include "common_types/balancing/SwitchActiveSet.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SwitchActiveSet, "quorix.types.SwitchActiveSet")

} // namespace common_types::balancing
