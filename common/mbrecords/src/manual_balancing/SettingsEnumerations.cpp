/*
 * Turns the settings enumerations into their enumerator names for text forms and logs, using
 * tables indexed by the enum value.
 */
#include "manual_balancing/SettingsEnumerations.h"

#include <cstddef>

namespace manual_balancing {

namespace {

template <size_t N>
const char* nameIn(const char* const (&names)[N], unsigned value) {
    return value < N ? names[value] : "???";
}

} // namespace

const char* compensationMethodName(CompensationMethod method) {
    // The table order must follow the enumerators' values, since the value is used as the index.
    static const char* const names[] = {"eWeightCompensation", "eScrewCompensation", "eDrillCompensation",
                                        "eUnknownCompensation"};
    return nameIn(names, method);
}

const char* rotationName(Rotation rotation) {
    static const char* const names[] = {"eClockwise", "eCounterClockwise"};
    return nameIn(names, rotation);
}

const char* balancingMethodName(BalancingMethod method) {
    static const char* const names[] = {"eSinglePlaneBalancing", "eTwoPlaneBalancing", "eUnknownBalancing"};
    return nameIn(names, method);
}

} // namespace manual_balancing
