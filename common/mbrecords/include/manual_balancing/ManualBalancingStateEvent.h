#ifndef MANUAL_BALANCING_MANUALBALANCINGSTATEEVENT_H
#define MANUAL_BALANCING_MANUALBALANCINGSTATEEVENT_H

#include "mbrecords/mbrecords_export.h"

#include <cstdint>

namespace manual_balancing {

// What the PC asks the unit's manual balancing to do.
enum ManualBalancingStateEvent : uint8_t {
    mbsevNextState = 0,
    mbsevStartPreBalancing = 1,
    mbsevStartReBalancing = 2,
    mbsevCheckWeightPositions = 3,
    mbsevSaveAndExit = 4,
    mbsevExit = 5,
};

// The event's name; "mbsev???" for any other number.
MBRECORDS_EXPORT const char* manualBalancingStateEventName(int event);

} // namespace manual_balancing

#endif
