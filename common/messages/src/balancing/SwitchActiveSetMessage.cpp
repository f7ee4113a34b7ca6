/*
 * Defines the switch-active-set message's constructor and destructor as defaulted, out of line.
 */
#include "communication/balancing/SwitchActiveSetMessage.h"

namespace communication::balancing {

SwitchActiveSetMessage::SwitchActiveSetMessage() = default;

SwitchActiveSetMessage::~SwitchActiveSetMessage() = default;

} // namespace communication::balancing
