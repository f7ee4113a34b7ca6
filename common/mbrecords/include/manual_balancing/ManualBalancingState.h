#ifndef MANUAL_BALANCING_MANUALBALANCINGSTATE_H
#define MANUAL_BALANCING_MANUALBALANCINGSTATE_H

#include "mbrecords/mbrecords_export.h"

#include <cstdint>

namespace manual_balancing {

// The states of the unit's manual balancing; the unit may report any number.
enum ManualBalancingState : uint8_t {
    ReBalancing_RPMStopCheckWeights = 0,
    InitialPosition_RPMStart = 1,
    InitialPosition_Measurement = 2,
    TestUnbalance_SetWeights = 3,
    TestUnbalance_RPMStart = 4,
    Idle = 5,
    TestUnbalance_RPMStop = 6,
    ReBalancing_Measurement = 7,
    TestUnbalance_CustomizeWeightPositions = 8,
    Compensation_SetWeights = 9,
    ReBalancing_RPMStart = 10,
    Compensation_Measurement = 11,
    TestUnbalance = 12,
    TestUnbalance_Measurement = 13,
    InitialPosition = 14,
    ReBalancing = 15,
    Compensation = 16,
    ErrorState = 17,
    Compensation_RPMStart = 18,
    InitialPosition_Idle = 19,
    Compensation_RPMStop = 20,
    ReBalancing_Idle = 21,
};

// The state's name; "Unknown state" for any other number.
MBRECORDS_EXPORT const char* manualBalancingStateName(int state);

} // namespace manual_balancing

#endif
