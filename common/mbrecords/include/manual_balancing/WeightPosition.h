#ifndef MANUAL_BALANCING_WEIGHTPOSITION_H
#define MANUAL_BALANCING_WEIGHTPOSITION_H

#include "common_types/RecordFields.h"
#include "manual_balancing/SettingsEnumerations.h"

namespace manual_balancing {

#define QX_WEIGHT_POSITION_FIELDS(F)                                                                         \
    F(VALUE, CompensationMethod, compensationMethod, CompensationMethod, eWeightCompensation)                \
    F(NUMBER, uint32_t, position, Position, 0, UINT32_MAX, 0)                                                \
    F(VALUE, double, weight, Weight, 0.0)

// Where one weight or screw sits: for a weight the angle in whole degrees, for a screw the hole counted
// from 1 and the screw's weight in grams. The weight must be finite (the codec refuses others).
class MBRECORDS_EXPORT WeightPosition {
    QX_RECORD_WITH_CHECK(WeightPosition, QX_WEIGHT_POSITION_FIELDS)

    WeightPosition() = default;
    WeightPosition(CompensationMethod method, uint32_t position, double weight = 0.0);

    // Anything but a weight, or a weight below 360 degrees that weighs 0.
    bool isWellFormed() const;
    // By position, then by weight.
    bool operator<(const WeightPosition& other) const;
};

} // namespace manual_balancing

#endif
