/*
 * Registers the logging category of the ManualControlParameters record and nothing else.
 */
#include "common_types/balancing/ManualControlParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(ManualControlParameters, "quorix.types.ManualControlParameters")

} // namespace common_types::balancing
