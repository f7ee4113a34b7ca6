/*
 * Describes a plane compensated by screws: the scaling direction, the hole count, the screw count
 * and a screw list id. The kind is fixed as eScrewCompensation for the CompensationSettings
 * interface.
 */
#ifndef MANUAL_BALANCING_SCREWCOMPENSATIONSETTINGS_H
#define MANUAL_BALANCING_SCREWCOMPENSATIONSETTINGS_H

#include "common_types/RecordFields.h"
#include "manual_balancing/CompensationSettings.h"

#include <iosfwd>

namespace manual_balancing {

#define QX_SCREW_COMPENSATION_SETTINGS_FIELDS(F)                                                             \
    F(VALUE, Rotation, scalingDirection, ScalingDirection, eClockwise)                                       \
    F(NUMBER, uint16_t, numberOfHoles, NumberOfHoles, 3, 36, 12)                                             \
    F(NUMBER, uint16_t, numberOfScrews, NumberOfScrews, 2, 3, 2)                                             \
    F(NUMBER, uint16_t, screwListId, ScrewListId, 0, UINT16_MAX, 1)

// A plane balanced by screws in a ring of holes; holes count from 1 in the scaling direction.
class MBRECORDS_EXPORT ScrewCompensationSettings : public CompensationSettings {
    // getCompensationMethod is answered by the type alone, which lets PlaneSettings tell a screw
    // part from a weight part through the CompensationSettings base.
    QX_RECORD(ScrewCompensationSettings, QX_SCREW_COMPENSATION_SETTINGS_FIELDS)

    CompensationMethod getCompensationMethod() const override { return eScrewCompensation; }
};

MBRECORDS_EXPORT std::ostream& operator<<(std::ostream& stream, const ScrewCompensationSettings& settings);

} // namespace manual_balancing

#endif
