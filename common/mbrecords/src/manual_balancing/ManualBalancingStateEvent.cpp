#include "manual_balancing/ManualBalancingStateEvent.h"

#include <iterator>

namespace manual_balancing {

const char* manualBalancingStateEventName(int event) {
    static const char* const names[] = {"mbsevNextState",        "mbsevStartPreBalancing",
                                        "mbsevStartReBalancing", "mbsevCheckWeightPositions",
                                        "mbsevSaveAndExit",      "mbsevExit"};
    return event >= 0 && event < int(std::size(names)) ? names[event] : "mbsev???";
}

} // namespace manual_balancing
