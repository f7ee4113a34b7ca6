/*
 * Pairs the Unbalance record with the UNBALANCE sub type through RecordMessage. It adds nothing
 * but its constructor and destructor.
 */
#ifndef COMMUNICATION_BALANCING_UNBALANCEMESSAGE_H
#define COMMUNICATION_BALANCING_UNBALANCEMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/Unbalance.h>

namespace communication::balancing {

// Unbalance of both planes, streamed over UDP.
class MESSAGES_EXPORT UnbalanceMessage : public RecordMessage<common_types::balancing::Unbalance, UNBALANCE> {
public:
    UnbalanceMessage();
    // Overrides the virtual base destructor, so deletion through a base pointer is well defined.
    ~UnbalanceMessage() override;
};

} // namespace communication::balancing

#endif
