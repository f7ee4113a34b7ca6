#ifndef COMMON_TYPES_BALANCING_UNBALANCESENSOR_H
#define COMMON_TYPES_BALANCING_UNBALANCESENSOR_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_UNBALANCE_SENSOR_FIELDS(F)                                                                        \
    F(NUMBER, uint8_t, sensorRange, SensorRange, 0, 7, 0)                                                    \
    F(NUMBER, uint16_t, turnOffThreshold, TurnOffThreshold, 0, 9999, 50)                                     \
    F(NUMBER, uint16_t, offset, Offset, 0, 9999, 0)                                                          \
    F(NUMBER, uint16_t, limit1, Limit1, 0, 9999, 300)                                                        \
    F(NUMBER, uint16_t, limit2, Limit2, 0, 9999, 600)

// An unbalance sensor of a set: its range (0 DIV1 ... 7 DIV20, 8 invalid) and thresholds in 0.01 um.
class TYPES_EXPORT UnbalanceSensor {
    QX_RECORD(UnbalanceSensor, QX_UNBALANCE_SENSOR_FIELDS)

    static constexpr uint8_t SENSOR_RANGE_INVALID = 8;

    // Range number and 32-bit number; numbers outside 0..8 are reported and give the invalid range.
    static int32_t sensorRangeToSDWORD(uint8_t range);
    static uint8_t sensorRangeFromSDWORD(int32_t number);
    // "DIV1" ... "DIV20", "SENSOR_RANGE_INVALID" for anything else (Latin-1).
    static const char* sensorRangeToString(uint8_t range);
    // The divisor of the range: 1, 2, 3, 4, 5, 6, 10, 20; 1 for the invalid range.
    static int sensorRangeToFactor(uint8_t range);
    int getFactor() const { return sensorRangeToFactor(getSensorRange()); }
};

} // namespace common_types::balancing

#endif
