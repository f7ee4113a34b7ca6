/*
 * Pairs the Status record with the sub type BALANCING_STATUS by instantiating RecordMessage. The
 * class declares only construction and destruction.
 */
#ifndef COMMUNICATION_BALANCING_STATUSMESSAGE_H
#define COMMUNICATION_BALANCING_STATUSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/Status.h>

namespace communication::balancing {

// Supervision state of the balancing module.
class MESSAGES_EXPORT StatusMessage
    : public RecordMessage<common_types::balancing::Status, BALANCING_STATUS> {
public:
    StatusMessage();
    // Overrides the virtual base destructor.
    ~StatusMessage() override;
};

} // namespace communication::balancing

#endif
