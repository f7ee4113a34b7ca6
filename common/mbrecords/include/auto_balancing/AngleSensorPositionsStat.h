#ifndef COMMON_TYPES_AUTO_BALANCING_ANGLESENSORPOSITIONSSTAT_H
#define COMMON_TYPES_AUTO_BALANCING_ANGLESENSORPOSITIONSSTAT_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace auto_balancing {

#define QX_ANGLE_SENSOR_POSITIONS_STAT_FIELDS(F)                                                             \
    F(NUMBER, int32_t, motor1Position, Motor1Position, INT32_MIN, INT32_MAX, -1)                             \
    F(NUMBER, int32_t, motor2Position, Motor2Position, INT32_MIN, INT32_MAX, -1)

// Positions of a plane's two motors in hundredths of a degree; -1 where unknown.
class MBRECORDS_EXPORT AngleSensorPositionsStat {
    QX_RECORD(AngleSensorPositionsStat, QX_ANGLE_SENSOR_POSITIONS_STAT_FIELDS)
};

} // namespace auto_balancing

#endif
