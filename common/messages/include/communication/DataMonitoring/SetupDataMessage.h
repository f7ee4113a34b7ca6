/*
 * Declares the message for the SetupData record, tying it to the MONITORING_SETUP_DATA sub type
 * through the RecordMessage template; nothing beyond a constructor and destructor is added.
 */
#ifndef COMMUNICATION_DATAMONITORING_SETUPDATAMESSAGE_H
#define COMMUNICATION_DATAMONITORING_SETUPDATAMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/SetupData.h>

namespace communication::DataMonitoring {

// A block of samples of the setup stream.
class MESSAGES_EXPORT SetupDataMessage
    : public RecordMessage<common_types::monitoring::SetupData, MONITORING_SETUP_DATA> {
public:
    SetupDataMessage();
    ~SetupDataMessage() override;
};

} // namespace communication::DataMonitoring

#endif
