/*
 * Declares the balancing module's configuration: its channels, fan temperature thresholds, data
 * rates and configuration bytes. It derives from LocalChangeMarker, and QX_RECORD generates the
 * fields. Channels nest the per-sensor records, so the module, channel and sensor layers form one
 * tree of records.
 */
#ifndef COMMON_TYPES_BALANCING_MODULEPARAMETERS_H
#define COMMON_TYPES_BALANCING_MODULEPARAMETERS_H

#include "common_types/LocalChangeMarker.h"
#include "common_types/RecordFields.h"
#include "common_types/balancing/ModuleChannelParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// channelA is always present and channelB is optional, so a module has one or two channels. The
// three fan values are CHECKED fields: thresholds of 20..80 °C with default 45, and a hysteresis
// of 1..20 K with default 5. The four data rates range over 0..50 per second. Rates default to 5,
// except the diagnosis rate, which defaults to 0 and so is off. The testflags and configuration
// bytes span the full byte with default 0.
#define QX_MODULE_PARAMETERS_FIELDS(F)                                                                       \
    F(RECORD, ModuleChannelParameters, channelA, ChannelA)                                                   \
    F(OPTIONAL, ModuleChannelParameters, channelB, ChannelB)                                                 \
    F(CHECKED, uint8_t, fanBalancingCardTemperatureThreshold, FanBalancingCardTemperatureThreshold, 20, 80,  \
      45)                                                                                                    \
    F(CHECKED, uint8_t, fanComCardTemperatureThreshold, FanComCardTemperatureThreshold, 20, 80, 45)          \
    F(CHECKED, uint8_t, fanComCardTemperatureHysterese, FanComCardTemperatureHysterese, 1, 20, 5)            \
    F(NUMBER, uint8_t, testflags, Testflags, 0, UINT8_MAX, 0)                                                \
    F(NUMBER, uint8_t, datarateXY, DatarateXY, 0, 50, 5)                                                     \
    F(NUMBER, uint8_t, datarateUnbalance, DatarateUnbalance, 0, 50, 5)                                       \
    F(NUMBER, uint8_t, datarateRotationSpeed, DatarateRotationSpeed, 0, 50, 5)                               \
    F(NUMBER, uint8_t, datarateDiagnosis, DatarateDiagnosis, 0, 50, 0)                                       \
    F(NUMBER, uint8_t, configurationXY, ConfigurationXY, 0, UINT8_MAX, 0)                                    \
    F(NUMBER, uint8_t, configurationUnbalance, ConfigurationUnbalance, 0, UINT8_MAX, 0)                      \
    F(NUMBER, uint8_t, configurationRotationSpeed, ConfigurationRotationSpeed, 0, UINT8_MAX, 0)              \
    F(NUMBER, uint8_t, configurationDiagnosis, ConfigurationDiagnosis, 0, UINT8_MAX, 0)                      \
    F(VALUE, bool, rotationSpeedLimitLocked, RotationSpeedLimitLocked, false)                                \
    F(VALUE, bool, unbalanceBelowLimit1Ignored, UnbalanceBelowLimit1Ignored, false)

// Configuration of the balancing module: channels, fan thresholds in degrees Celsius (hysteresis in K),
// data rates in messages per second (0 off).
class TYPES_EXPORT ModuleParameters : public LocalChangeMarker {
    // Two booleans close the list, both false by default.
    QX_RECORD(ModuleParameters, QX_MODULE_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
