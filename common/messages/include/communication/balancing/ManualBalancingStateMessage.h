/*
 * Pairs ManualBalancingStateRecord with the MANUAL_BALANCING_STATE sub type. encodeNetworkHeader
 * and encodeNetwork write into a caller's buffer and return 0 on failure.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGSTATEMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGSTATEMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/ManualBalancingStateRecord.h>

namespace communication::balancing {

// The unit's manual-balancing state.
class MESSAGES_EXPORT ManualBalancingStateMessage
    : public RecordMessage<::manual_balancing::ManualBalancingStateRecord, MANUAL_BALANCING_STATE> {
public:
    ManualBalancingStateMessage();
    ~ManualBalancingStateMessage() override;
};

} // namespace communication::balancing

#endif
