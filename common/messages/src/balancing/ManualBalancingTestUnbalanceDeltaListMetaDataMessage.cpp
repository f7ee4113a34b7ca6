/*
 * Gives the delta-list meta-data message a defaulted constructor and destructor, both defined out
 * of line in this translation unit.
 */
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMetaDataMessage.h"

namespace communication::balancing {

ManualBalancingTestUnbalanceDeltaListMetaDataMessage::ManualBalancingTestUnbalanceDeltaListMetaDataMessage() =
    default;

ManualBalancingTestUnbalanceDeltaListMetaDataMessage::
    ~ManualBalancingTestUnbalanceDeltaListMetaDataMessage() = default;

} // namespace communication::balancing
