#ifndef COMMON_TYPES_BALANCING_SPEEDSENSOR_H
#define COMMON_TYPES_BALANCING_SPEEDSENSOR_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_SPEED_SENSOR_FIELDS(F)                                                                            \
    F(NUMBER, uint8_t, scalingOfAnalogOutput, ScalingOfAnalogOutput, 0, 2, 0)                                \
    F(NUMBER, uint32_t, limit1, Limit1, 0, 60000, 6000)                                                      \
    F(NUMBER, uint32_t, limit2, Limit2, 0, 60000, 8000)                                                      \
    F(NUMBER, uint8_t, rotationSpeedInput, RotationSpeedInput, 0, 2, 0)                                      \
    F(NUMBER, uint32_t, internalRotationSpeed, InternalRotationSpeed, 100, 60000, 3000)

// The rotation-speed sensor of a set: analog output scaling (0..2), limits in rpm, the input (0 channel
// 1, 1 channel 2, 2 internal) and the internal speed, which is always on the wire and applies to the
// internal input only.
class TYPES_EXPORT SpeedSensor {
    QX_RECORD(SpeedSensor, QX_SPEED_SENSOR_FIELDS)

    static constexpr uint8_t SPEED_INPUT_INTERNAL = 2;

    bool isInternalRotationSpeedAvailable() const { return getRotationSpeedInput() == SPEED_INPUT_INTERNAL; }
};

} // namespace common_types::balancing

#endif
