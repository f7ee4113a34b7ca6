/*
 * Supplies defaulted definitions for the constructor and destructor of
 * MonitoringParametersMessage.
 */
#include "communication/DataMonitoring/MonitoringParametersMessage.h"

namespace communication::DataMonitoring {

MonitoringParametersMessage::MonitoringParametersMessage() = default;

MonitoringParametersMessage::~MonitoringParametersMessage() = default;

} // namespace communication::DataMonitoring
