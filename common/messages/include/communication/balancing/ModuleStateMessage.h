/*
 * Binds the ModuleState record to the MODULE_STATE sub type through RecordMessage. Apart from its
 * constructor and destructor, the class adds no members.
 */
#ifndef COMMUNICATION_BALANCING_MODULESTATEMESSAGE_H
#define COMMUNICATION_BALANCING_MODULESTATEMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/ModuleState.h>

namespace communication::balancing {

// State of the balancing module.
class MESSAGES_EXPORT ModuleStateMessage
    : public RecordMessage<common_types::balancing::ModuleState, MODULE_STATE> {
public:
    ModuleStateMessage();
    // Overrides the virtual base destructor, so deletion through a base pointer is well defined.
    ~ModuleStateMessage() override;
};

} // namespace communication::balancing

#endif
