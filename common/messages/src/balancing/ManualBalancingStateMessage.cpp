/*
 * Defines the manual-balancing state message's constructor and destructor as defaulted.
 */
#include "communication/balancing/ManualBalancingStateMessage.h"

namespace communication::balancing {

ManualBalancingStateMessage::ManualBalancingStateMessage() = default;

ManualBalancingStateMessage::~ManualBalancingStateMessage() = default;

} // namespace communication::balancing
