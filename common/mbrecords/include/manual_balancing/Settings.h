#ifndef MANUAL_BALANCING_SETTINGS_H
#define MANUAL_BALANCING_SETTINGS_H

#include "manual_balancing/PlaneSettings.h"
#include "manual_balancing/SettingsId.h"

namespace manual_balancing {

#define QX_SETTINGS_FIELDS(F)                                                                                \
    F(RECORD, SettingsId, id, Id)                                                                            \
    F(TEXT, name, Name, 0, 20)                                                                               \
    F(NUMBER, uint32_t, rotationSpeedTolerance, RotationSpeedTolerance, 1, 100, 10)                          \
    F(NUMBER, uint32_t, measurementTime, MeasurementTime, 1500, 15000, 1500)                                 \
    F(VALUE, BalancingMethod, balancingMethod, BalancingMethod, eUnknownBalancing)                           \
    F(VALUE, Rotation, rotationDirection, RotationDirection, eClockwise)                                     \
    F(RECORD, PlaneSettings, plane1, Plane1)                                                                 \
    F(OPTIONAL, PlaneSettings, plane2, Plane2)

// A stored settings record: name (UTF-8, at most 20 bytes), rotation speed tolerance in percent,
// measurement time in ms. Plane 2 is present or not independently of the method; a new record has it,
// without a compensation part.
class MBRECORDS_EXPORT Settings {
    QX_RECORD_WITH_EQUALITY(Settings, QX_SETTINGS_FIELDS)

    Settings();

    bool isTwoPlane() const { return m_balancingMethod == eTwoPlaneBalancing; }
};

// Plane 2 is written, and compared, for two-plane records only.
MBRECORDS_EXPORT std::ostream& operator<<(std::ostream& stream, const Settings& settings);

// The record a store starts with: a new record for eUnknownBalancing, otherwise id 1, the method, and
// the used planes with target 10 and a new weight part.
MBRECORDS_EXPORT Settings defaultSettings(BalancingMethod method);

} // namespace manual_balancing

#endif
