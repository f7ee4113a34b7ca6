/*
 * Declares the message for the SwitchActiveMonitoringSet record, tied to the
 * SWITCH_ACTIVE_MONITORING_SET sub type through the RecordMessage template, with two setters that
 * write straight into the held record.
 */
#ifndef COMMUNICATION_DATAMONITORING_SWITCHACTIVEMONITORINGSETMESSAGE_H
#define COMMUNICATION_DATAMONITORING_SWITCHACTIVEMONITORINGSETMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/SwitchActiveMonitoringSet.h>

namespace communication::DataMonitoring {

// Makes a stored monitoring set the active one of a module.
class MESSAGES_EXPORT SwitchActiveMonitoringSetMessage
    : public RecordMessage<common_types::monitoring::SwitchActiveMonitoringSet,
                           SWITCH_ACTIVE_MONITORING_SET> {
public:
    SwitchActiveMonitoringSetMessage();
    ~SwitchActiveMonitoringSetMessage() override;
    // Forwards to the record reached through getData(), so a caller can fill the message without
    // fetching the record first.
    void setActiveSetNumber(uint8_t number) { getData().setActiveSetNumber(number); }
    // Same forwarding as the set number; the two setters are independent and can be called in
    // either order.
    void setAssignedModule(uint8_t module) { getData().setAssignedModule(module); }
};

} // namespace communication::DataMonitoring

#endif
