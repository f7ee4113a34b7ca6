/*
 * Maps a state number to its name for logs. Index i of the table holds the name of state i, so the
 * entries must follow the states' numeric order.
 */
#include "manual_balancing/ManualBalancingState.h"

#include <iterator>

namespace manual_balancing {

const char* manualBalancingStateName(int state) {
    // 22 names, numbered 0..21; for example, 8 gives "TestUnbalance_CustomizeWeightPositions".
    static const char* const names[] = {
        "ReBalancing_RPMStopCheckWeights",
        "InitialPosition_RPMStart",
        "InitialPosition_Measurement",
        "TestUnbalance_SetWeights",
        "TestUnbalance_RPMStart",
        "Idle",
        "TestUnbalance_RPMStop",
        "ReBalancing_Measurement",
        "TestUnbalance_CustomizeWeightPositions",
        "Compensation_SetWeights",
        "ReBalancing_RPMStart",
        "Compensation_Measurement",
        "TestUnbalance",
        "TestUnbalance_Measurement",
        "InitialPosition",
        "ReBalancing",
        "Compensation",
        "ErrorState",
        "Compensation_RPMStart",
        "InitialPosition_Idle",
        "Compensation_RPMStop",
        "ReBalancing_Idle",
    };
    // A negative or too-large number, such as -1 or 22, gives "Unknown state" instead of reading
    // outside the table.
    return state >= 0 && state < int(std::size(names)) ? names[state] : "Unknown state";
}

} // namespace manual_balancing
