/*
 * Declares the message for the MonitoringStatus record, tying it to the MONITORING_STATUS sub type
 * through the RecordMessage template, with only a constructor and destructor of its own.
 */
#ifndef COMMUNICATION_DATAMONITORING_MONITORINGSTATUSMESSAGE_H
#define COMMUNICATION_DATAMONITORING_MONITORINGSTATUSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/MonitoringStatus.h>

namespace communication::DataMonitoring {

// The monitoring state and the started modules.
class MESSAGES_EXPORT MonitoringStatusMessage
    : public RecordMessage<common_types::monitoring::MonitoringStatus, MONITORING_STATUS> {
public:
    MonitoringStatusMessage();
    ~MonitoringStatusMessage() override;
};

} // namespace communication::DataMonitoring

#endif
