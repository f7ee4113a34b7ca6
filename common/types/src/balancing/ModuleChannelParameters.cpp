/*
 * Gives the ModuleChannelParameters record its logging category and no other code.
 */
#include "common_types/balancing/ModuleChannelParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(ModuleChannelParameters, "quorix.types.ModuleChannelParameters")

} // namespace common_types::balancing
