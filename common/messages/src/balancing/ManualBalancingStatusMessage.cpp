/*
 * Defines the manual-balancing status message's constructor and destructor as defaulted.
 */
#include "communication/balancing/ManualBalancingStatusMessage.h"

namespace communication::balancing {

ManualBalancingStatusMessage::ManualBalancingStatusMessage() = default;

ManualBalancingStatusMessage::~ManualBalancingStatusMessage() = default;

} // namespace communication::balancing
