#ifndef COMMON_TYPES_BALANCING_MODULESTATE_H
#define COMMON_TYPES_BALANCING_MODULESTATE_H

#include "common_types/Plane.h"
#include "common_types/RecordFields.h"
#include "common_types/balancing/AutomaticBalancingParameters.h"
#include "common_types/balancing/ManualControlParameters.h"
#include "common_types/balancing/SenderDiagnosisParameters.h"
#include "common_types/balancing/TestParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// Kinds 1 manual control, 2 sender diagnosis, 3 automatic balancing, 4 test; 0 none.
using ModuleStateSubParameters = ChoiceRecord<ManualControlParameters, SenderDiagnosisParameters,
                                              AutomaticBalancingParameters, TestParameters>;

#define QX_MODULE_STATE_FIELDS(F)                                                                            \
    F(NUMBER, uint8_t, state, State, 0, 7, 0)                                                                \
    F(NUMBER, uint8_t, activePlane, ActivePlane, 0, 2, 0)                                                    \
    F(NUMBER, uint8_t, finalizeReason, FinalizeReason, 0, 3, 0)                                              \
    F(CHOICE, ModuleStateSubParameters, subParameters, SubParameters)

// State of the balancing module, how its last run ended and the sub-parameters of the state.
class TYPES_EXPORT ModuleState {
    QX_RECORD(ModuleState, QX_MODULE_STATE_FIELDS)

    enum State : uint8_t {
        IDLE = 0,
        AUTOMATIC_BALANCING = 1,
        MANUAL_CONTROL = 2,
        SENDER_DIAGNOSIS = 3,
        MANUAL_BALANCING = 4,
        TEST = 5,
        RESERVED = 6,
        INITIAL = 7,
    };
    enum FinalizeReason : uint8_t { NONE = 0, SUCCESS = 1, ABORTED = 2, ERROR = 3 };

    // Key names (Latin-1); "UNKNOWN" for a number without one.
    static const char* stateToString(uint8_t state);
    static const char* finalizeReasonToString(uint8_t reason);
};

} // namespace common_types::balancing

#endif
