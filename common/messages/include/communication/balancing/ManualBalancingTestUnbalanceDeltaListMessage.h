#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGTESTUNBALANCEDELTALISTMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGTESTUNBALANCEDELTALISTMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/TestUnbalanceDeltaList.h>

namespace communication::balancing {

// A stored test-unbalance delta list. The class owns the fetch sub type and takes the add,
// change and delete sub types that follow it.
class MESSAGES_EXPORT ManualBalancingTestUnbalanceDeltaListMessage
    : public RecordMessage<::manual_balancing::TestUnbalanceDeltaList,
                           MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST> {
public:
    ManualBalancingTestUnbalanceDeltaListMessage();
    ~ManualBalancingTestUnbalanceDeltaListMessage() override;
    bool acceptsSubType(uint16_t subType) const override;
};

} // namespace communication::balancing

#endif
