/*
 * Supplies defaulted definitions for the constructor and destructor of
 * SwitchActiveMonitoringSetMessage.
 */
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"

namespace communication::DataMonitoring {

SwitchActiveMonitoringSetMessage::SwitchActiveMonitoringSetMessage() = default;

SwitchActiveMonitoringSetMessage::~SwitchActiveMonitoringSetMessage() = default;

} // namespace communication::DataMonitoring
