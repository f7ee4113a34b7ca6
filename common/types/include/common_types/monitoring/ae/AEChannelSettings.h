#ifndef COMMON_TYPES_MONITORING_AE_AECHANNELSETTINGS_H
#define COMMON_TYPES_MONITORING_AE_AECHANNELSETTINGS_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/MonitoringEnumerations.h"
#include "common_types/monitoring/ae/AEEnumerations.h"
#include "common_types/types_export.h"

namespace common_types::monitoring::ae {

#define QX_AE_CHANNEL_SETTINGS_FIELDS(F)                                                                     \
    F(NUMBER, uint16_t, version, Version, 0, UINT16_MAX, 1)                                                  \
    F(NUMBER, uint8_t, channelAssignment, ChannelAssignment, chsAECH1, chsAECH2, chsAECH1)                   \
    F(NUMBER, uint8_t, sensorSelection, SensorSelection, aessSensor1, aessSensor2, aessSensor1)              \
    F(NUMBER, uint8_t, dampingSelection, DampingSelection, dsDisabled, dsMinus20dB, dsDisabled)              \
    F(NUMBER, uint8_t, aELowPass, AELowPass, lps3Hz, lps100Hz, lps10Hz)                                      \
    F(NUMBER, uint8_t, aEBandPass, AEBandPass, bpsLow, bpsHigh, bpsMid)                                      \
    F(NUMBER, uint16_t, aEAmplification, AEAmplification, 0, 60, 12)                                         \
    F(NUMBER, uint8_t, aeOffsetRange, AEOffsetRange, of0perCent, of400perCent, of50perCent)                  \
    F(NUMBER, uint16_t, aEOffset, AEOffset, 0, aEOffsetMaxValueFor(m_aeOffsetRange), 0)                      \
    F(VALUE, bool, aeAutoOffset, AEAutoOffset, false)                                                        \
    F(NUMBER, uint8_t, crashFrequencyRange, CrashFrequencyRange, cfrqLow, cfrqHigh, cfrqLow)                 \
    F(NUMBER, uint8_t, crashAmplification, CrashAmplification, ca35DB, ca0DB, ca20DB)                        \
    F(NUMBER, uint16_t, crashOffset, CrashOffset, 0, 2000, 0)                                                \
    F(NUMBER, uint16_t, crashLimitThreshold, CrashLimitThreshold, 0, 1998, 1600)                             \
    F(NUMBER, uint8_t, crashLimitIsFastLimit, CrashLimitIsFastLimit, NOFASTLIMIT, DIGITAL_3_OUT,             \
      NOFASTLIMIT)                                                                                           \
    F(NUMBER, uint8_t, analogOutputFrequencyRange, AnalogOutputFrequencyRange, frqLow, frqOtherChannel,      \
      frqMedium)                                                                                             \
    F(NUMBER, uint8_t, viproFrequencyRange, ViproFrequencyRange, frqLow, frqOtherChannel, frqMedium)         \
    F(NUMBER, uint8_t, sensorSupplyState, SensorSupplyState, sssShorted, sssNotConnected, sssOK)

// Settings of one acoustic-emission channel with its crash channel. Amplification in dB; offsets and the
// crash limit's threshold in twentieths of a percent of full scale. The AE offset may reach as far as
// its offset range allows; the selections are the enumerations of AEEnumerations.h.
class TYPES_EXPORT AEChannelSettings {
    QX_RECORD(AEChannelSettings, QX_AE_CHANNEL_SETTINGS_FIELDS)

    // The largest AE offset under an offset range; 0 for an invalid range.
    static uint16_t aEOffsetMaxValueFor(uint8_t offsetRange);
};

} // namespace common_types::monitoring::ae

#endif
