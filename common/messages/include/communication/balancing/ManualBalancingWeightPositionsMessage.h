#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGWEIGHTPOSITIONSMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGWEIGHTPOSITIONSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/WeightPositions.h>

namespace communication::balancing {

// The weight positions of both planes: proposed by the unit, or fitted as the PC reports.
class MESSAGES_EXPORT ManualBalancingWeightPositionsMessage
    : public RecordMessage<::manual_balancing::WeightPositions, MANUAL_BALANCING_WEIGHT_POSITIONS> {
public:
    ManualBalancingWeightPositionsMessage();
    ~ManualBalancingWeightPositionsMessage() override;
};

} // namespace communication::balancing

#endif
