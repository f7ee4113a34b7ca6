/*
 * Declares the compensation settings of a plane balanced with weights. The record reports
 * eWeightCompensation as its method and can be written to a stream.
 */
#ifndef MANUAL_BALANCING_WEIGHTCOMPENSATIONSETTINGS_H
#define MANUAL_BALANCING_WEIGHTCOMPENSATIONSETTINGS_H

#include "common_types/RecordFields.h"
#include "manual_balancing/CompensationSettings.h"

#include <iosfwd>

namespace manual_balancing {

// Scaling direction defaults to clockwise; the angle one weight covers is 0..180 degrees with
// default 20; the delta list id defaults to 1.
#define QX_WEIGHT_COMPENSATION_SETTINGS_FIELDS(F)                                                            \
    F(VALUE, Rotation, scalingDirection, ScalingDirection, eClockwise)                                       \
    F(NUMBER, uint32_t, angleCoveredByWeight, AngleCoveredByWeight, 0, 180, 20)                              \
    F(NUMBER, uint16_t, testUnbalanceDeltaListId, TestUnbalanceDeltaListId, 0, UINT16_MAX, 1)

// A plane balanced by two equal weights; angles in whole degrees, counted in the scaling direction.
class MBRECORDS_EXPORT WeightCompensationSettings : public CompensationSettings {
    QX_RECORD(WeightCompensationSettings, QX_WEIGHT_COMPENSATION_SETTINGS_FIELDS)

    CompensationMethod getCompensationMethod() const override { return eWeightCompensation; }
};

// Gives the text that toText and logs show for these settings.
MBRECORDS_EXPORT std::ostream& operator<<(std::ostream& stream, const WeightCompensationSettings& settings);

} // namespace manual_balancing

#endif
