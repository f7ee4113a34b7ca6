#ifndef COMMON_TYPES_MONITORING_VOLTAGE_VOLTAGESETTINGS_H
#define COMMON_TYPES_MONITORING_VOLTAGE_VOLTAGESETTINGS_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/MonitoringEnumerations.h"
#include "common_types/monitoring/voltage/VoltageEnumerations.h"
#include "common_types/types_export.h"

namespace common_types::monitoring::voltage {

#define QX_VOLTAGE_SETTINGS_FIELDS(F)                                                                        \
    F(NUMBER, uint16_t, version, Version, 0, UINT16_MAX, 1)                                                  \
    F(NUMBER, uint8_t, voltageChannelAssignment, VoltageChannelAssignment, vchsCH1, vchsAll, vchsCH1)        \
    F(NUMBER, uint8_t, voltageAmplification, VoltageAmplification, va0dB, va20dB, va0dB)

// Settings of one voltage channel: the channel it reads (TVoltageChannelSelection, where vchsInvalid
// lies between the channels and vchsAll) and its gain (TVoltageAmplification).
class TYPES_EXPORT VoltageSettings {
    QX_RECORD_WITH_RULES(VoltageSettings, QX_VOLTAGE_SETTINGS_FIELDS)
};

} // namespace common_types::monitoring::voltage

#endif
