#ifndef COMMON_TYPES_BALANCING_BALANCINGHEADPOSITIONS_H
#define COMMON_TYPES_BALANCING_BALANCINGHEADPOSITIONS_H

#include "common_types/Plane.h"
#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_BALANCINGHEAD_POSITIONS_FIELDS(F)                                                                 \
    F(NUMBER, uint8_t, plane, Plane, 0, 2, 0)                                                                \
    F(NUMBER, uint16_t, motor1Position, Motor1Position, 0, 35999, 0)                                         \
    F(NUMBER, uint16_t, motor2Position, Motor2Position, 0, 35999, 0)

// Motor positions of one plane's balancing head in hundredths of a degree.
class TYPES_EXPORT BalancingheadPositions {
    QX_RECORD(BalancingheadPositions, QX_BALANCINGHEAD_POSITIONS_FIELDS)

    // Marks the positions as belonging to no known plane.
    void invalidate() { setPlane(quorix::types::PLANE_UNKNOWN); }
};

} // namespace common_types::balancing

#endif
