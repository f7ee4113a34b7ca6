#ifndef COMMON_TYPES_BALANCING_SENDERSTATE_H
#define COMMON_TYPES_BALANCING_SENDERSTATE_H

#include "common_types/Plane.h"
#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_SENDER_STATE_FIELDS(F)                                                                            \
    F(NUMBER, uint8_t, activePlane, ActivePlane, 0, 2, 0)                                                    \
    F(ARRAY, uint8_t, 2, motorDirection, MotorDirection, 0, 2, 0)                                            \
    F(NUMBER, uint8_t, mode, Mode, 0, 1, 0)

// State of the balancing head's sender: the active plane (quorix::types::Plane), each motor's direction
// (0 stop, 1 forward, 2 backward) and the operating mode (0 normal, 1 old operating mode).
class TYPES_EXPORT SenderState {
    QX_RECORD(SenderState, QX_SENDER_STATE_FIELDS)
};

} // namespace common_types::balancing

#endif
