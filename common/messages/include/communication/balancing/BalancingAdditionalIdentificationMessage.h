/*
 * Pairs BalancingAdditionalIdentificationData with the BALANCING_ADDITIONAL_IDENTIFICATION sub
 * type; ProtocolMessage puts the header in front, and the record's fields make up the body.
 */
#ifndef COMMUNICATION_BALANCING_BALANCINGADDITIONALIDENTIFICATIONMESSAGE_H
#define COMMUNICATION_BALANCING_BALANCINGADDITIONALIDENTIFICATIONMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/BalancingAdditionalIdentificationData.h>

namespace communication::balancing {

// Identification of the balancing head's electronics.
class MESSAGES_EXPORT BalancingAdditionalIdentificationMessage
    : public RecordMessage<common_types::balancing::BalancingAdditionalIdentificationData,
                           BALANCING_ADDITIONAL_IDENTIFICATION> {
public:
    BalancingAdditionalIdentificationMessage();
    // Overrides ProtocolMessage's virtual destructor, so deleting through a ProtocolMessage
    // pointer destroys the whole message.
    ~BalancingAdditionalIdentificationMessage() override;
};

} // namespace communication::balancing

#endif
