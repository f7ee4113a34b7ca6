#ifndef COMMON_TYPES_MONITORING_MONITORINGSET_H
#define COMMON_TYPES_MONITORING_MONITORINGSET_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/LimitConfiguration.h"
#include "common_types/monitoring/TModuleAssignment.h"
#include "common_types/monitoring/ae/AEChannelSettings.h"
#include "common_types/monitoring/voltage/VoltageSettings.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

#define QX_MONITORING_SET_FIELDS(F)                                                                          \
    F(NUMBER, uint16_t, version, Version, 0, UINT16_MAX, 1)                                                  \
    F(NUMBER, uint16_t, setNumber, SetNumber, 1, 255, 1)                                                     \
    F(TEXT, setName, SetName, 0, 20)                                                                         \
    F(NUMBER, uint8_t, activeModule, ActiveModule, MODULE_1, MODULE_2, MODULE_1)                             \
    F(NUMBER, uint16_t, viewTimeSpanInSeconds, ViewTimeSpanInSeconds, 1, 600, 10)                            \
    F(ARRAY, bool, 2, aEChannelConfigured, AEChannelConfigured, false, true, false)                          \
    F(SLOTS, ae::AEChannelSettings, 2, aEChannels, AEChannels)                                               \
    F(ARRAY, bool, 4, voltageChannelConfigured, VoltageChannelConfigured, false, true, false)                \
    F(SLOTS, voltage::VoltageSettings, 4, voltageChannels, VoltageChannels)                                  \
    F(OPTIONAL, LimitConfiguration, limits, Limits)

// A monitoring set of one module (activeModule, a TModuleAssignment): two AE channels and four voltage
// channels, each with a configured flag and settings that are always carried, and optionally the set's
// limits. A fresh set assigns channel slot n to channel n.
class TYPES_EXPORT MonitoringSet {
    QX_RECORD(MonitoringSet, QX_MONITORING_SET_FIELDS)

    static constexpr uint8_t AE_CHANNEL_COUNT = 2;
    static constexpr uint8_t VOLTAGE_CHANNEL_COUNT = 4;

    MonitoringSet();

    // Channel numbers from 0; null, or false, beyond the channels.
    ae::AEChannelSettings* getAEChannel(uint8_t n) { return getAEChannels(n); }
    const ae::AEChannelSettings* getAEChannel(uint8_t n) const { return getAEChannels(n); }
    bool isAEChannelConfigured(uint8_t n) const { return getAEChannelConfigured(n); }
    voltage::VoltageSettings* getVoltageSignal(uint8_t n) { return getVoltageChannels(n); }
    const voltage::VoltageSettings* getVoltageSignal(uint8_t n) const { return getVoltageChannels(n); }
    bool isVoltageChannelConfigured(uint8_t n) const { return getVoltageChannelConfigured(n); }
    // The numbers of configured channels.
    uint16_t getAEChannelCount() const;
    uint16_t getVoltageChannelCount() const;
};

} // namespace common_types::monitoring

#endif
