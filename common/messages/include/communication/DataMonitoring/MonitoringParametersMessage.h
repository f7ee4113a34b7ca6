/*
 * Declares the message for the AEParameters record, tying it to the MONITORING_PARAMETERS sub type
 * through the RecordMessage template; apart from a constructor and destructor, its behaviour comes
 * from that base.
 */
#ifndef COMMUNICATION_DATAMONITORING_MONITORINGPARAMETERSMESSAGE_H
#define COMMUNICATION_DATAMONITORING_MONITORINGPARAMETERSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/ae/AEParameters.h>

namespace communication::DataMonitoring {

// The unit's AE parameters.
class MESSAGES_EXPORT MonitoringParametersMessage
    : public RecordMessage<common_types::monitoring::ae::AEParameters, MONITORING_PARAMETERS> {
public:
    MonitoringParametersMessage();
    ~MonitoringParametersMessage() override;
};

} // namespace communication::DataMonitoring

#endif
