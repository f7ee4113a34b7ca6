/*
 * Defines the test-unbalance delta-list message's defaulted constructor and destructor, and the
 * header sub types it accepts.
 */
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMessage.h"

namespace communication::balancing {

ManualBalancingTestUnbalanceDeltaListMessage::ManualBalancingTestUnbalanceDeltaListMessage() = default;

ManualBalancingTestUnbalanceDeltaListMessage::~ManualBalancingTestUnbalanceDeltaListMessage() = default;

bool ManualBalancingTestUnbalanceDeltaListMessage::acceptsSubType(uint16_t subType) const {
    // Inclusive at both ends, so sub types such as the add variant decode into this same class.
    return subType >= MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST &&
           subType <= MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_DELETE;
}

} // namespace communication::balancing
