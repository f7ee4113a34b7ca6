/*
 * Captures the settings an automatic balancing run used: three run-wide signed numbers, three
 * 8-bit selectors and six plane-1/plane-2 pairs, 18 values in all. Each value starts at an unknown
 * marker until set. StrategyStat carries this record as its settings field.
 */
#ifndef COMMON_TYPES_AUTO_BALANCING_SETTINGSSTAT_H
#define COMMON_TYPES_AUTO_BALANCING_SETTINGSSTAT_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace auto_balancing {

// The three uint8_t entries are unsigned with a lower bound of 0, so their marker is 255
// (UINT8_MAX) instead of -1. The signed entries keep -1 whether they are 32 or 16 bits wide.
// Moving a field between signed and unsigned means changing its bounds and its marker together;
// for example, a uint8_t field with -1 as its default would lie outside 0..255. Sensor resolution
// is 32-bit, while the other per-plane values are 16-bit.
#define QX_SETTINGS_STAT_FIELDS(F)                                                                           \
    F(NUMBER, int32_t, controlFlags, ControlFlags, INT32_MIN, INT32_MAX, -1)                                 \
    F(NUMBER, uint8_t, matrixAvailable, MatrixAvailable, 0, UINT8_MAX, 255)                                  \
    F(NUMBER, uint8_t, rotationDirection, RotationDirection, 0, UINT8_MAX, 255)                              \
    F(NUMBER, uint8_t, scalingDirection, ScalingDirection, 0, UINT8_MAX, 255)                                \
    F(NUMBER, int32_t, settingTime, SettingTime, INT32_MIN, INT32_MAX, -1)                                   \
    F(NUMBER, int32_t, averageTime, AverageTime, INT32_MIN, INT32_MAX, -1)                                   \
    F(NUMBER, int32_t, sensorResolutionPlane1, SensorResolutionPlane1, INT32_MIN, INT32_MAX, -1)             \
    F(NUMBER, int32_t, sensorResolutionPlane2, SensorResolutionPlane2, INT32_MIN, INT32_MAX, -1)             \
    F(NUMBER, int16_t, motorSpeedMultiplierPlane1, MotorSpeedMultiplierPlane1, INT16_MIN, INT16_MAX, -1)     \
    F(NUMBER, int16_t, motorSpeedMultiplierPlane2, MotorSpeedMultiplierPlane2, INT16_MIN, INT16_MAX, -1)     \
    F(NUMBER, int16_t, sampleAndHoldPlane1, SampleAndHoldPlane1, INT16_MIN, INT16_MAX, -1)                   \
    F(NUMBER, int16_t, sampleAndHoldPlane2, SampleAndHoldPlane2, INT16_MIN, INT16_MAX, -1)                   \
    F(NUMBER, int16_t, offsetPlane1, OffsetPlane1, INT16_MIN, INT16_MAX, -1)                                 \
    F(NUMBER, int16_t, offsetPlane2, OffsetPlane2, INT16_MIN, INT16_MAX, -1)                                 \
    F(NUMBER, int16_t, turnOffThresholdPlane1, TurnOffThresholdPlane1, INT16_MIN, INT16_MAX, -1)             \
    F(NUMBER, int16_t, turnOffThresholdPlane2, TurnOffThresholdPlane2, INT16_MIN, INT16_MAX, -1)             \
    F(NUMBER, int16_t, testUnbalancePlane1, TestUnbalancePlane1, INT16_MIN, INT16_MAX, -1)                   \
    F(NUMBER, int16_t, testUnbalancePlane2, TestUnbalancePlane2, INT16_MIN, INT16_MAX, -1)

// The settings a balancing run used; -1 (255 for the 8-bit values) where unknown.
class MBRECORDS_EXPORT SettingsStat {
    QX_RECORD(SettingsStat, QX_SETTINGS_STAT_FIELDS)
};

} // namespace auto_balancing

#endif
