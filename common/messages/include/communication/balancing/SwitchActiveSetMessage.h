/*
 * Binds the SwitchActiveSet record to the SWITCH_ACTIVE_SET sub type through RecordMessage, and
 * adds one convenience setter for the set number.
 */
#ifndef COMMUNICATION_BALANCING_SWITCHACTIVESETMESSAGE_H
#define COMMUNICATION_BALANCING_SWITCHACTIVESETMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/SwitchActiveSet.h>

namespace communication::balancing {

// Makes a stored set the active one.
class MESSAGES_EXPORT SwitchActiveSetMessage
    : public RecordMessage<common_types::balancing::SwitchActiveSet, SWITCH_ACTIVE_SET> {
public:
    SwitchActiveSetMessage();
    ~SwitchActiveSetMessage() override;
    // Forwards to the setter of the carried record; this class checks no range on the number.
    void setActiveSetNumber(uint8_t number) { getData().setActiveSetNumber(number); }
};

} // namespace communication::balancing

#endif
