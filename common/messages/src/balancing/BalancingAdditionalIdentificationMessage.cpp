/*
 * Gives BalancingAdditionalIdentificationMessage its defaulted constructor and destructor.
 */
#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"

namespace communication::balancing {

BalancingAdditionalIdentificationMessage::BalancingAdditionalIdentificationMessage() = default;

BalancingAdditionalIdentificationMessage::~BalancingAdditionalIdentificationMessage() = default;

} // namespace communication::balancing
