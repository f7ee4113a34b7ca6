/*
 * Defines the defaulted constructor and destructor of SetupDataMessage.
 */
#include "communication/DataMonitoring/SetupDataMessage.h"

namespace communication::DataMonitoring {

SetupDataMessage::SetupDataMessage() = default;

SetupDataMessage::~SetupDataMessage() = default;

} // namespace communication::DataMonitoring
