/*
 * Declares the AE parameter record by handing a field-list macro to QX_RECORD, which supplies the
 * members and accessors the class then uses, such as the hold-time bounds. The class adds a sensor
 * count and two helpers over those generated fields.
 */
#ifndef COMMON_TYPES_MONITORING_AE_AEPARAMETERS_H
#define COMMON_TYPES_MONITORING_AE_AEPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/ae/AEEnumerations.h"
#include "common_types/types_export.h"

namespace common_types::monitoring::ae {

// For holdTimeInMs, 10 and 2000 are the bounds that the hold-time getters below report, and 100 is
// the last value given.
#define QX_AE_PARAMETERS_FIELDS(F)                                                                           \
    F(ARRAY, uint8_t, 4, sensorType, SensorType, stpPassive, stpActive, stpPassive)                          \
    F(VALUE, bool, positiveHoldEnabled, PositiveHoldEnabled, false)                                          \
    F(VALUE, bool, negativeHoldEnabled, NegativeHoldEnabled, false)                                          \
    F(NUMBER, uint16_t, holdTimeInMs, HoldTimeInMs, 10, 2000, 100)

// The unit's AE parameters: the type of each of the four AE sensors (TSensorType) and the peak hold.
class TYPES_EXPORT AEParameters {
    QX_RECORD(AEParameters, QX_AE_PARAMETERS_FIELDS)

    static constexpr uint8_t SENSOR_COUNT = 4;

    // True when at least one of the four sensorType entries equals stpActive. Passive and invalid
    // entries both give false.
    bool isAnyActiveSensorEnabled() const;
    // Forwards the generated holdTimeInMs bounds under names that put the unit last.
    uint16_t getHoldTimeMinValueInMs() const { return getHoldTimeInMsMinValue(); }
    uint16_t getHoldTimeMaxValueInMs() const { return getHoldTimeInMsMaxValue(); }
};

} // namespace common_types::monitoring::ae

#endif
