/*
 * Declares the message for the monitoring ErrorStatus record, tying it to the
 * MONITORING_ERROR_STATUS sub type through the RecordMessage template, with only a constructor and
 * destructor of its own.
 */
#ifndef COMMUNICATION_DATAMONITORING_ERRORSTATUSMESSAGE_H
#define COMMUNICATION_DATAMONITORING_ERRORSTATUSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/ErrorStatus.h>

namespace communication::DataMonitoring {

// The monitoring errors of both modules.
class MESSAGES_EXPORT ErrorStatusMessage
    : public RecordMessage<common_types::monitoring::ErrorStatus, MONITORING_ERROR_STATUS> {
public:
    ErrorStatusMessage();
    ~ErrorStatusMessage() override;
};

} // namespace communication::DataMonitoring

#endif
