/*
 * Sends a CompensationResults record under the MANUAL_BALANCING_COMPENSATION_RESULTS sub type: the
 * header comes first, then the record's fields as the body.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGCOMPENSATIONRESULTSMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGCOMPENSATIONRESULTSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/CompensationResults.h>

namespace communication::balancing {

// The unit's compensation proposal for both planes.
class MESSAGES_EXPORT ManualBalancingCompensationResultsMessage
    : public RecordMessage<::manual_balancing::CompensationResults, MANUAL_BALANCING_COMPENSATION_RESULTS> {
public:
    ManualBalancingCompensationResultsMessage();
    // Virtual through ProtocolMessage, so a message held by a base pointer is destroyed whole.
    ~ManualBalancingCompensationResultsMessage() override;
};

} // namespace communication::balancing

#endif
