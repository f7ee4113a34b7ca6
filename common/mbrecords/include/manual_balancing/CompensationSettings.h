#ifndef MANUAL_BALANCING_COMPENSATIONSETTINGS_H
#define MANUAL_BALANCING_COMPENSATIONSETTINGS_H

#include "manual_balancing/SettingsEnumerations.h"

namespace manual_balancing {

// The compensation part of a plane's settings: weights or screws. Each kind keeps its scaling direction
// (initially eClockwise) in its own field table.
class MBRECORDS_EXPORT CompensationSettings {
public:
    virtual ~CompensationSettings();

    virtual CompensationMethod getCompensationMethod() const = 0;
    virtual Rotation getScalingDirection() const = 0;

protected:
    CompensationSettings() = default;
    CompensationSettings(const CompensationSettings&) = default;
    CompensationSettings& operator=(const CompensationSettings&) = default;
};

} // namespace manual_balancing

#endif
