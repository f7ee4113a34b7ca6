#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGSCREWLISTMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGSCREWLISTMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/storage/ScrewList.h>

namespace communication::balancing {

// A stored screw list. The class owns the fetch sub type and takes the add, change and delete
// sub types that follow it.
class MESSAGES_EXPORT ManualBalancingScrewListMessage
    : public RecordMessage<::manual_balancing::storage::ScrewList, MANUAL_BALANCING_SCREW_LIST> {
public:
    ManualBalancingScrewListMessage();
    ~ManualBalancingScrewListMessage() override;
    bool acceptsSubType(uint16_t subType) const override;
};

} // namespace communication::balancing

#endif
