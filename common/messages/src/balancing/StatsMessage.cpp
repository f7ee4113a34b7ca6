/*
 * Defines the statistics message's constructor and destructor as defaulted.
 */
#include "communication/balancing/StatsMessage.h"

namespace communication::balancing {

StatsMessage::StatsMessage() = default;

StatsMessage::~StatsMessage() = default;

} // namespace communication::balancing
