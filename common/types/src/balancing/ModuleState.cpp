/*
 * Turns module state numbers and finalize reason numbers into names, using two tables indexed by
 * value and a shared lookup that answers UNKNOWN past the end of a table.
 */
#include "common_types/balancing/ModuleState.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(ModuleState, "quorix.types.ModuleState")

namespace {

// The index equals the state number, so 0 is IDLE and 7 is INITIAL. Reordering or inserting an
// entry renames every later state.
constexpr const char* kStates[] = {"IDLE",
                                   "AUTOMATIC_BALANCING",
                                   "MANUAL_CONTROL",
                                   "SENDER_DIAGNOSIS",
                                   "MANUAL_BALANCING",
                                   "TEST",
                                   "RESERVED",
                                   "INITIAL"};
constexpr const char* kFinalizeReasons[] = {"NONE", "SUCCESS", "ABORTED", "ERROR"};

// N is deduced from the array, so a table can grow without any change to the bound. For example,
// value 8 on kStates yields UNKNOWN.
template <size_t N>
const char* nameOf(const char* const (&names)[N], uint8_t value) {
    return value < N ? names[value] : "UNKNOWN";
}

} // namespace

const char* ModuleState::stateToString(uint8_t state) {
    return nameOf(kStates, state);
}

const char* ModuleState::finalizeReasonToString(uint8_t reason) {
    return nameOf(kFinalizeReasons, reason);
}

} // namespace common_types::balancing
