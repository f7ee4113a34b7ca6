#ifndef MANUAL_BALANCING_PLANESETTINGS_H
#define MANUAL_BALANCING_PLANESETTINGS_H

#include "manual_balancing/ScrewCompensationSettings.h"
#include "manual_balancing/WeightCompensationSettings.h"

namespace manual_balancing {

// Kinds 1 weights, 2 screws; 0 none.
using PlaneCompensation = common_types::ChoiceRecord<WeightCompensationSettings, ScrewCompensationSettings>;

#define QX_PLANE_SETTINGS_FIELDS(F)                                                                          \
    F(NUMBER, uint32_t, targetUnbalance, TargetUnbalance, 1, 100, 10)                                        \
    F(CHOICE, PlaneCompensation, compensation, Compensation)

// One plane's settings: the unbalance to reach (0.01 µm) and how the plane is compensated.
class MBRECORDS_EXPORT PlaneSettings {
    QX_RECORD(PlaneSettings, QX_PLANE_SETTINGS_FIELDS)

    // eUnknownCompensation without a part.
    CompensationMethod getCompensationMethod() const;
    // The part of that kind; another kind (or none) is replaced by a new part of the asked kind.
    WeightCompensationSettings* getWeightCompensationSettings();
    ScrewCompensationSettings* getScrewCompensationSettings();
    // Null unless the part is of that kind.
    const WeightCompensationSettings* getWeightCompensationSettings() const;
    const ScrewCompensationSettings* getScrewCompensationSettings() const;
    const CompensationSettings* getCompensationSettings() const;
};

MBRECORDS_EXPORT std::ostream& operator<<(std::ostream& stream, const PlaneSettings& settings);

} // namespace manual_balancing

#endif
