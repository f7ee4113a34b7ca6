/*
 * Defines the sender-state message's constructor and destructor as defaulted.
 */
#include "communication/balancing/SenderStateMessage.h"

namespace communication::balancing {

SenderStateMessage::SenderStateMessage() = default;

SenderStateMessage::~SenderStateMessage() = default;

} // namespace communication::balancing
