/*
 * Binds the SenderState record to the SENDER_STATE sub type by instantiating RecordMessage. The
 * class adds only its constructor and destructor.
 */
#ifndef COMMUNICATION_BALANCING_SENDERSTATEMESSAGE_H
#define COMMUNICATION_BALANCING_SENDERSTATEMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/SenderState.h>

namespace communication::balancing {

// State of the balancing head's sender.
class MESSAGES_EXPORT SenderStateMessage
    : public RecordMessage<common_types::balancing::SenderState, SENDER_STATE> {
public:
    SenderStateMessage();
    // Overrides the virtual base destructor, so deletion through a base pointer is well defined.
    ~SenderStateMessage() override;
};

} // namespace communication::balancing

#endif
