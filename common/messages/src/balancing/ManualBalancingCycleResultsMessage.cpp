/*
 * Gives the cycle-results message a defaulted constructor and destructor, both defined out of
 * line.
 */
#include "communication/balancing/ManualBalancingCycleResultsMessage.h"

namespace communication::balancing {

ManualBalancingCycleResultsMessage::ManualBalancingCycleResultsMessage() = default;

ManualBalancingCycleResultsMessage::~ManualBalancingCycleResultsMessage() = default;

} // namespace communication::balancing
