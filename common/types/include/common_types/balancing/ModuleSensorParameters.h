/*
 * Declares one sensor input of a module channel: the unbalance sensor's type and sensitiveness,
 * and the rotation-speed sensor's type and divider. isSensorActive classifies the unbalance type.
 */
#ifndef COMMON_TYPES_BALANCING_MODULESENSORPARAMETERS_H
#define COMMON_TYPES_BALANCING_MODULESENSORPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// The type range 0..6 also admits 4, which the class comment does not list, so the range alone
// does not capture the set of existing types. Sensitiveness ranges over 1..10000 with default
// 1000.
#define QX_MODULE_SENSOR_PARAMETERS_FIELDS(F)                                                                \
    F(NUMBER, uint16_t, unbalanceSensorType, UnbalanceSensorType, 0, 6, 0)                                   \
    F(NUMBER, uint16_t, unbalanceSensorSensitiveness, UnbalanceSensorSensitiveness, 1, 10000, 1000)          \
    F(NUMBER, uint16_t, rotationSpeedSensorType, RotationSpeedSensorType, 0, 1, 0)                           \
    F(NUMBER, uint16_t, rotationSpeedDivider, RotationSpeedDivider, 0, 2, 0)

// One sensor input of a module channel. Sensor types 0 to 3, 5 and 6 exist; 5 and 6 are active sensors.
class TYPES_EXPORT ModuleSensorParameters {
    // isSensorActive below is true only for types 5 and 6. Types 0 to 4 all read as not active.
    QX_RECORD_WITH_RULES(ModuleSensorParameters, QX_MODULE_SENSOR_PARAMETERS_FIELDS)

    bool isSensorActive() const { return getUnbalanceSensorType() == 5 || getUnbalanceSensorType() == 6; }
};

} // namespace common_types::balancing

#endif
