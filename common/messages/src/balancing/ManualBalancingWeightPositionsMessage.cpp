/*
 * Gives the weight-positions message a defaulted constructor and destructor, defined out of line.
 */
#include "communication/balancing/ManualBalancingWeightPositionsMessage.h"

namespace communication::balancing {

ManualBalancingWeightPositionsMessage::ManualBalancingWeightPositionsMessage() = default;

ManualBalancingWeightPositionsMessage::~ManualBalancingWeightPositionsMessage() = default;

} // namespace communication::balancing
