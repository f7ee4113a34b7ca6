/*
 * Defines the balancing status message's constructor and destructor as defaulted.
 */
#include "communication/balancing/StatusMessage.h"

namespace communication::balancing {

StatusMessage::StatusMessage() = default;

StatusMessage::~StatusMessage() = default;

} // namespace communication::balancing
