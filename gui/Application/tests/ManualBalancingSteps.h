#ifndef QUORIX_TESTS_MANUALBALANCINGSTEPS_H
#define QUORIX_TESTS_MANUALBALANCINGSTEPS_H

#include "manual_balancing/ManualBalancingState.h"

namespace quorix::tests {

// The states in which a simulated unit waits for the operator's Next.
inline bool waitsForOperator(int state) {
    namespace mb = manual_balancing;
    switch (state) {
    case mb::InitialPosition:
    case mb::InitialPosition_Idle:
    case mb::TestUnbalance:
    case mb::TestUnbalance_CustomizeWeightPositions:
    case mb::TestUnbalance_SetWeights:
    case mb::TestUnbalance_RPMStop:
    case mb::Compensation:
    case mb::Compensation_SetWeights:
    case mb::ReBalancing:
    case mb::ReBalancing_Idle:
        return true;
    default:
        return false;
    }
}

} // namespace quorix::tests

#endif
