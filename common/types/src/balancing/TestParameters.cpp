/*
 * Binds the TestParameters record to its logging category and defines nothing more.
 */
#include "common_types/balancing/TestParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(TestParameters, "quorix.types.TestParameters")

} // namespace common_types::balancing
