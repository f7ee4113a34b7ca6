/*
 * Binds the ModuleParameters record to its logging category and defines nothing more.
 */
#include "common_types/balancing/ModuleParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(ModuleParameters, "quorix.types.ModuleParameters")

} // namespace common_types::balancing
