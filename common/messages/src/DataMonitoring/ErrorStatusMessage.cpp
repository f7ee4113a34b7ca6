/*
 * Defines the defaulted constructor and destructor of ErrorStatusMessage.
 */
#include "communication/DataMonitoring/ErrorStatusMessage.h"

namespace communication::DataMonitoring {

ErrorStatusMessage::ErrorStatusMessage() = default;

ErrorStatusMessage::~ErrorStatusMessage() = default;

} // namespace communication::DataMonitoring
