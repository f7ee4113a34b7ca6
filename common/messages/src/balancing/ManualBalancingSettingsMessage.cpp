/*
 * Defines the settings message's constructor and destructor as defaulted, out of line.
 */
#include "communication/balancing/ManualBalancingSettingsMessage.h"

namespace communication::balancing {

ManualBalancingSettingsMessage::ManualBalancingSettingsMessage() = default;

ManualBalancingSettingsMessage::~ManualBalancingSettingsMessage() = default;

} // namespace communication::balancing
