/*
 * Declares the message for the MonitoringSet record, tying it to the MONITORING_SET sub type
 * through the RecordMessage template, with only a constructor and destructor of its own.
 */
#ifndef COMMUNICATION_DATAMONITORING_MONITORINGSETMESSAGE_H
#define COMMUNICATION_DATAMONITORING_MONITORINGSETMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/MonitoringSet.h>

namespace communication::DataMonitoring {

// A module's monitoring set.
class MESSAGES_EXPORT MonitoringSetMessage
    : public RecordMessage<common_types::monitoring::MonitoringSet, MONITORING_SET> {
public:
    MonitoringSetMessage();
    ~MonitoringSetMessage() override;
};

} // namespace communication::DataMonitoring

#endif
