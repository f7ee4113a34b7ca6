/*
 * Builds, compares and prints the full manual balancing settings, which hold plane 1 and an
 * optional plane 2. A new Settings always has plane 2. defaultSettings either gives plane 2 a
 * weight part or removes it, depending on the balancing method. Equality looks at plane 2 only
 * when both sides are two-plane, so a single-plane setup with a stray plane 2 still compares
 * equal.
 */
#include "manual_balancing/Settings.h"

#include "common_types/RecordLogger.h"

#include <ostream>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(Settings, "quorix.mbrecords.Settings")

Settings::Settings() {
    // Plane 2 exists from the start, so getPlane2 works on unconfigured settings; its compensation
    // method stays unknown.
    addPlane2();
}

bool Settings::operator==(const Settings& other) const {
    // Plane 2 counts only when both sides are two-plane; otherwise its contents are ignored.
    // fieldsEqual is the comparison that does not skip it.
    return m_id == other.m_id && m_name == other.m_name &&
           m_rotationSpeedTolerance == other.m_rotationSpeedTolerance &&
           m_measurementTime == other.m_measurementTime && m_balancingMethod == other.m_balancingMethod &&
           m_rotationDirection == other.m_rotationDirection && m_plane1 == other.m_plane1 &&
           (!isTwoPlane() || !other.isTwoPlane() || m_plane2 == other.m_plane2);
}

std::ostream& operator<<(std::ostream& stream, const Settings& settings) {
    stream << "manual_balancing::Settings("
           << "id: " << int(settings.getId()->getId()) << ", "
           << "name: " << settings.getName() << ", "
           << "rotationSpeedTolerance: " << settings.getRotationSpeedTolerance() << ", "
           << "measurementTime: " << settings.getMeasurementTime() << ", "
           << "balancingMethod: " << balancingMethodName(settings.getBalancingMethod()) << "("
           << int(settings.getBalancingMethod()) << ")"
           << ", "
           << "rotationDirection: " << rotationName(settings.getRotationDirection()) << "("
           << int(settings.getRotationDirection()) << ")"
           << ", "
           << "plane1=" << *settings.getPlane1();
    // Plane 2 is printed only when it is both in use and present.
    if (settings.isTwoPlane() && settings.hasPlane2())
        stream << ", "
               << "plane2=" << *settings.getPlane2();
    return stream << ")";
}

Settings defaultSettings(BalancingMethod method) {
    Settings settings;
    // An unknown method returns the constructor's settings untouched, with plane 2 present and no
    // part chosen.
    if (method == eUnknownBalancing)
        return settings;
    settings.setBalancingMethod(method);
    // Called only for its side effect: the non-const getter creates a default weight part, which
    // chooses weight compensation for the plane.
    settings.getPlane1()->getWeightCompensationSettings();
    if (method == eTwoPlaneBalancing)
        settings.getPlane2()->getWeightCompensationSettings();
    else
        settings.removePlane2();
    return settings;
}

} // namespace manual_balancing
