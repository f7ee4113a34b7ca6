/*
 * Defines the XY-values message's constructor and destructor as defaulted.
 */
#include "communication/balancing/XYValuesMessage.h"

namespace communication::balancing {

XYValuesMessage::XYValuesMessage() = default;

XYValuesMessage::~XYValuesMessage() = default;

} // namespace communication::balancing
