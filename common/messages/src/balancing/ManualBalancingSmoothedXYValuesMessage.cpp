/*
 * Gives the smoothed XY-values message a defaulted constructor and destructor, defined out of
 * line.
 */
#include "communication/balancing/ManualBalancingSmoothedXYValuesMessage.h"

namespace communication::balancing {

ManualBalancingSmoothedXYValuesMessage::ManualBalancingSmoothedXYValuesMessage() = default;

ManualBalancingSmoothedXYValuesMessage::~ManualBalancingSmoothedXYValuesMessage() = default;

} // namespace communication::balancing
