/*
 * Defines the message for weight positions from the last cycle with a defaulted constructor and
 * destructor, out of line.
 */
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"

namespace communication::balancing {

ManualBalancingWeightPositionsFromLastCycleMessage::ManualBalancingWeightPositionsFromLastCycleMessage() =
    default;

ManualBalancingWeightPositionsFromLastCycleMessage::~ManualBalancingWeightPositionsFromLastCycleMessage() =
    default;

} // namespace communication::balancing
