#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGCHANGESTATEMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGCHANGESTATEMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/ChangeState.h>

namespace communication::balancing {

// An event the PC asks the unit's manual balancing to process.
class MESSAGES_EXPORT ManualBalancingChangeStateMessage
    : public RecordMessage<::manual_balancing::ChangeState, MANUAL_BALANCING_CHANGE_STATE> {
public:
    ManualBalancingChangeStateMessage();
    ~ManualBalancingChangeStateMessage() override;
};

} // namespace communication::balancing

#endif
