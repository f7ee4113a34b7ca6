/*
 * Declares a record of the rotation speed per plane in rpm. Each speed ranges over 0..60000 with
 * default 0, the same ceiling as SpeedSensor's limits.
 */
#ifndef COMMON_TYPES_BALANCING_RPM_H
#define COMMON_TYPES_BALANCING_RPM_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_R_P_M_FIELDS(F)                                                                                   \
    F(NUMBER, uint32_t, rotationSpeedPlane1, RotationSpeedPlane1, 0, 60000, 0)                               \
    F(NUMBER, uint32_t, rotationSpeedPlane2, RotationSpeedPlane2, 0, 60000, 0)

// Rotation speed per plane in rpm.
class TYPES_EXPORT RPM {
    QX_RECORD(RPM, QX_R_P_M_FIELDS)
};

} // namespace common_types::balancing

#endif
