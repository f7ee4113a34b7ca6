/*
 * Gives ManualBalancingChangeStateMessage a defaulted constructor and destructor.
 */
#include "communication/balancing/ManualBalancingChangeStateMessage.h"

namespace communication::balancing {

ManualBalancingChangeStateMessage::ManualBalancingChangeStateMessage() = default;

ManualBalancingChangeStateMessage::~ManualBalancingChangeStateMessage() = default;

} // namespace communication::balancing
