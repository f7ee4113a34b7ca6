/*
 * Carries a BalancingheadPositions record as the body of a BALANCINGHEAD_POSITIONS message;
 * decoding checks the header's sub type and body length before the record is read.
 */
#ifndef COMMUNICATION_BALANCING_BALANCINGHEADPOSITIONSMESSAGE_H
#define COMMUNICATION_BALANCING_BALANCINGHEADPOSITIONSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/BalancingheadPositions.h>

namespace communication::balancing {

// Motor positions of one plane's balancing head.
class MESSAGES_EXPORT BalancingheadPositionsMessage
    : public RecordMessage<common_types::balancing::BalancingheadPositions, BALANCINGHEAD_POSITIONS> {
public:
    // setupCommonHeader still has to set the base type and transaction id before the message is
    // encoded.
    BalancingheadPositionsMessage();
    ~BalancingheadPositionsMessage() override;
};

} // namespace communication::balancing

#endif
