/*
 * Gives the TwoPlaneDeterministic record its logging category and no other code.
 */
#include "common_types/balancing/TwoPlaneDeterministic.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(TwoPlaneDeterministic, "quorix.types.TwoPlaneDeterministic")

} // namespace common_types::balancing
