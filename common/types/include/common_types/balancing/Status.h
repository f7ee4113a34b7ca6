#ifndef COMMON_TYPES_BALANCING_STATUS_H
#define COMMON_TYPES_BALANCING_STATUS_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_STATUS_FIELDS(F)                                                                                  \
    F(ARRAY, uint32_t, 2, planeFlags, PlaneFlags, 0, UINT32_MAX, 0)                                          \
    F(NUMBER, uint8_t, headStatus, HeadStatus, 0, 19, 0)                                                     \
    F(NUMBER, uint16_t, domainErrors, DomainErrors, 0, UINT16_MAX, 0)

// Supervision state: one flag word per plane, the balancing head's state and the balancing domain's
// errors. Bits of a flag word beyond the listed ones are kept as received.
class TYPES_EXPORT Status {
    QX_RECORD(Status, QX_STATUS_FIELDS)

    // Bits of a plane's flag word.
    enum PlaneFlag {
        UNBALANCE_SENSOR_FAILURE = 0,
        ACTIVE_SENSOR_SHORTED = 1,
        SHORT_TIME_SENSOR_OVERDRIVE = 2,
        LONG_TIME_SENSOR_OVERDRIVE = 3,
        UNBALANCE_LIMIT1_EXCEEDED = 4,
        UNBALANCE_LIMIT2_EXCEEDED = 5,
        ROTATION_SPEED_SENSOR_FAILURE = 6,
        SHORT_TIME_OUT_OF_LOCK = 7,
        SYNC_MARKER_PASSED = 8,
        ROTATION_SPEED_LIMIT1_EXCEEDED = 9,
        ROTATION_SPEED_LIMIT2_EXCEEDED = 10,
        BALANCING_STRATEGY_NOT_SUPPORTED = 11,
        ROTATION_SPEED_UNSTABLE = 12,
        BALANCING_TIME_EXCEEDED = 13,
        LONG_TIME_OUT_OF_LOCK = 14,
        TURN_OFF_THRESHOLD_REACHED = 15,
        ROTATION_SPEED_TOO_HIGH = 16,
        INTERNAL_ROTATION_SPEED_NOT_ALLOWED = 17,
        ROTATION_SPEED_DIVIDER_INVALID = 18,
        SYSTEM_CONTROL_BAD = 19,
        UNBALANCE_GROUP_ERROR = 20,
        ROTATION_SPEED_GROUP_ERROR = 21,
        BALANCING_HEAD_GROUP_ERROR = 22,
        BALANCING_DOMAIN_GROUP_ERROR = 23,
    };
    // Bits of the balancing domain's error word (plane 1, plane 2 alternating).
    enum DomainError : uint16_t {
        TEST_UNBALANCE_IS_NULL_PLANE1 = 0x0001,
        TEST_UNBALANCE_IS_NULL_PLANE2 = 0x0002,
        DETERMINANT_IS_NULL_PLANE1 = 0x0004,
        DETERMINANT_IS_NULL_PLANE2 = 0x0008,
        WEIGHTS_TOO_LIGHT_PLANE1 = 0x0010,
        WEIGHTS_TOO_LIGHT_PLANE2 = 0x0020,
        UNBALANCE_INCREASES_PLANE1 = 0x0040,
        UNBALANCE_INCREASES_PLANE2 = 0x0080,
        ACCEPTED_ENLARGEMENT_VIOLATED_PLANE1 = 0x0100,
        ACCEPTED_ENLARGEMENT_VIOLATED_PLANE2 = 0x0200,
        TOO_MANY_TRIES_PLANE1 = 0x0400,
        TOO_MANY_TRIES_PLANE2 = 0x0800,
        INTERNAL_TIME_LIMIT_EXCEEDED_PLANE1 = 0x1000,
        INTERNAL_TIME_LIMIT_EXCEEDED_PLANE2 = 0x2000,
    };

    // False for a plane other than 0 or 1.
    bool getPlaneFlag(size_t plane, PlaneFlag flag) const;
    void setPlaneFlag(size_t plane, PlaneFlag flag, bool set);
};

} // namespace common_types::balancing

#endif
