/*
 * Binds the screw record to its log category, quorix.mbrecords.Screw.
 */
#include "manual_balancing/storage/Screw.h"

#include "common_types/RecordLogger.h"

namespace manual_balancing::storage {

QX_RECORD_DEFINE_LOG(Screw, "quorix.mbrecords.Screw")

} // namespace manual_balancing::storage
