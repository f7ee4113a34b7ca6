/*
 * Pairs the Set record with the sub type BALANCING_SET through RecordMessage. No members are added
 * beyond construction and destruction.
 */
#ifndef COMMUNICATION_BALANCING_SETMESSAGE_H
#define COMMUNICATION_BALANCING_SETMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/Set.h>

namespace communication::balancing {

// A balancing parameter set.
class MESSAGES_EXPORT SetMessage : public RecordMessage<common_types::balancing::Set, BALANCING_SET> {
public:
    SetMessage();
    // Overrides the virtual base destructor.
    ~SetMessage() override;
};

} // namespace communication::balancing

#endif
