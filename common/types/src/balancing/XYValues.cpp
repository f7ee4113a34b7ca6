/*
 * Binds the XYValues record to its logging category and nothing else.
 */
#include "common_types/balancing/XYValues.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(XYValues, "quorix.types.XYValues")

} // namespace common_types::balancing
