/*
 * Defines the constructor and destructor of MonitoringSetMessage as defaults.
 */
#include "communication/DataMonitoring/MonitoringSetMessage.h"

namespace communication::DataMonitoring {

MonitoringSetMessage::MonitoringSetMessage() = default;

MonitoringSetMessage::~MonitoringSetMessage() = default;

} // namespace communication::DataMonitoring
