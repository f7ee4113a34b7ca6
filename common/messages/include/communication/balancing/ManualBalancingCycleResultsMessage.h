#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGCYCLERESULTSMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGCYCLERESULTSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/CycleResults.h>

namespace communication::balancing {

// The results the last saved cycle left for the current settings.
class MESSAGES_EXPORT ManualBalancingCycleResultsMessage
    : public RecordMessage<::manual_balancing::CycleResults, MANUAL_BALANCING_CYCLE_RESULTS> {
public:
    ManualBalancingCycleResultsMessage();
    ~ManualBalancingCycleResultsMessage() override;
};

} // namespace communication::balancing

#endif
