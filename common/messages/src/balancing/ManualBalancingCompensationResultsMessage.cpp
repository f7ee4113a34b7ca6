/*
 * Supplies the compensation-results message with a defaulted constructor and destructor, defined
 * out of line.
 */
#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"

namespace communication::balancing {

ManualBalancingCompensationResultsMessage::ManualBalancingCompensationResultsMessage() = default;

ManualBalancingCompensationResultsMessage::~ManualBalancingCompensationResultsMessage() = default;

} // namespace communication::balancing
