/*
 * Defines the RPM message's constructor and destructor as defaulted, out of line.
 */
#include "communication/balancing/RPMMessage.h"

namespace communication::balancing {

RPMMessage::RPMMessage() = default;

RPMMessage::~RPMMessage() = default;

} // namespace communication::balancing
