/*
 * Gives MonitoringStatusMessage its defaulted constructor and destructor definitions.
 */
#include "communication/DataMonitoring/MonitoringStatusMessage.h"

namespace communication::DataMonitoring {

MonitoringStatusMessage::MonitoringStatusMessage() = default;

MonitoringStatusMessage::~MonitoringStatusMessage() = default;

} // namespace communication::DataMonitoring
