/*
 * Binds ManualBalancingStatus to the MANUAL_BALANCING_STATUS sub type. decodeNetwork needs the
 * body size to equal the header's body length, so decodeNetworkHeader has to come first.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGSTATUSMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGSTATUSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/ManualBalancingStatus.h>

namespace communication::balancing {

// The unit's manual-balancing flags.
class MESSAGES_EXPORT ManualBalancingStatusMessage
    : public RecordMessage<::manual_balancing::ManualBalancingStatus, MANUAL_BALANCING_STATUS> {
public:
    ManualBalancingStatusMessage();
    // Overrides the base's virtual destructor.
    ~ManualBalancingStatusMessage() override;
};

} // namespace communication::balancing

#endif
