/*
 * Registers the logging category of the Unbalance record and nothing else.
 */
#include "common_types/balancing/Unbalance.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(Unbalance, "quorix.types.Unbalance")

} // namespace common_types::balancing
