/*
 * Registers the logging category of the RPM record and nothing else.
 */
#include "common_types/balancing/RPM.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(RPM, "quorix.types.RPM")

} // namespace common_types::balancing
