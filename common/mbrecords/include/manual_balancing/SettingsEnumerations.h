#ifndef MANUAL_BALANCING_SETTINGSENUMERATIONS_H
#define MANUAL_BALANCING_SETTINGSENUMERATIONS_H

#include "mbrecords/mbrecords_export.h"

#include <cstdint>

namespace manual_balancing {

// The enumerations of the settings records. On the wire each is one byte that may hold any number.
enum CompensationMethod : uint8_t {
    eWeightCompensation = 0,
    eScrewCompensation = 1,
    eDrillCompensation = 2,
    eUnknownCompensation = 3,
};

enum Rotation : uint8_t {
    eClockwise = 0,
    eCounterClockwise = 1,
    eRight = eClockwise,
    eLeft = eCounterClockwise,
};

enum BalancingMethod : uint8_t {
    eSinglePlaneBalancing = 0,
    eTwoPlaneBalancing = 1,
    eUnknownBalancing = 2,
};

// Key names; "???" for a number without one.
MBRECORDS_EXPORT const char* compensationMethodName(CompensationMethod method);
MBRECORDS_EXPORT const char* rotationName(Rotation rotation);
MBRECORDS_EXPORT const char* balancingMethodName(BalancingMethod method);

} // namespace manual_balancing

#endif
