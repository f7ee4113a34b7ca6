/*
 * Declares the message that carries a WeightPositionsFromLastCycle record under the sub type
 * MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE. RecordMessage pairs the record with that sub
 * type, and this class declares nothing beyond its constructor and destructor.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGWEIGHTPOSITIONSFROMLASTCYCLEMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGWEIGHTPOSITIONSFROMLASTCYCLEMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/WeightPositionsFromLastCycle.h>

namespace communication::balancing {

// The positions the last saved cycle ended with and its settings.
class MESSAGES_EXPORT ManualBalancingWeightPositionsFromLastCycleMessage
    : public RecordMessage<::manual_balancing::WeightPositionsFromLastCycle,
                           MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE> {
public:
    ManualBalancingWeightPositionsFromLastCycleMessage();
    // Override works because the base destructor is virtual, so destruction through a base pointer
    // is well defined.
    ~ManualBalancingWeightPositionsFromLastCycleMessage() override;
};

} // namespace communication::balancing

#endif
