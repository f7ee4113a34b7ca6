/*
 * Defines the unbalance message's constructor and destructor as defaulted.
 */
#include "communication/balancing/UnbalanceMessage.h"

namespace communication::balancing {

UnbalanceMessage::UnbalanceMessage() = default;

UnbalanceMessage::~UnbalanceMessage() = default;

} // namespace communication::balancing
