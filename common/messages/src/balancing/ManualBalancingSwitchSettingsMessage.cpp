/*
 * Gives the switch-settings message a defaulted constructor and destructor, both defined out of
 * line.
 */
#include "communication/balancing/ManualBalancingSwitchSettingsMessage.h"

namespace communication::balancing {

ManualBalancingSwitchSettingsMessage::ManualBalancingSwitchSettingsMessage() = default;

ManualBalancingSwitchSettingsMessage::~ManualBalancingSwitchSettingsMessage() = default;

} // namespace communication::balancing
