/*
 * Binds the SpeedSensor record to its logging category and nothing else.
 */
#include "common_types/balancing/SpeedSensor.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SpeedSensor, "quorix.types.SpeedSensor")

} // namespace common_types::balancing
