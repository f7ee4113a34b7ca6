/*
 * Defines the set message's constructor and destructor as defaulted, out of line.
 */
#include "communication/balancing/SetMessage.h"

namespace communication::balancing {

SetMessage::SetMessage() = default;

SetMessage::~SetMessage() = default;

} // namespace communication::balancing
