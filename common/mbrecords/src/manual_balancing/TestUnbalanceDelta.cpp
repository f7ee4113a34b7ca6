/*
 * Binds the key and value record to its log category, quorix.mbrecords.TestUnbalanceDelta.
 */
#include "manual_balancing/TestUnbalanceDelta.h"

#include "common_types/RecordLogger.h"

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(TestUnbalanceDelta, "quorix.mbrecords.TestUnbalanceDelta")

} // namespace manual_balancing
