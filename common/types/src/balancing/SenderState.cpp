/*
 * Registers the logging category of the SenderState record and nothing else.
 */
#include "common_types/balancing/SenderState.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SenderState, "quorix.types.SenderState")

} // namespace common_types::balancing
