/*
 * Pairs the ModuleParameters record with the MODULE_PARAMETERS sub type by instantiating
 * RecordMessage, and declares nothing of its own except construction and destruction.
 */
#ifndef COMMUNICATION_BALANCING_MODULEPARAMETERSMESSAGE_H
#define COMMUNICATION_BALANCING_MODULEPARAMETERSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/ModuleParameters.h>

namespace communication::balancing {

// Configuration of the balancing module.
class MESSAGES_EXPORT ModuleParametersMessage
    : public RecordMessage<common_types::balancing::ModuleParameters, MODULE_PARAMETERS> {
public:
    ModuleParametersMessage();
    // The base destructor is virtual, so deleting through a base pointer reaches this one.
    ~ModuleParametersMessage() override;
};

} // namespace communication::balancing

#endif
