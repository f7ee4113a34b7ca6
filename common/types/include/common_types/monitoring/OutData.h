#ifndef COMMON_TYPES_MONITORING_OUTDATA_H
#define COMMON_TYPES_MONITORING_OUTDATA_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

// Samples per channel in one data message.
inline constexpr uint16_t MONITORING_SAMPLE_CAPACITY = 32;
// Full scale of a sample, in twentieths of a percent.
inline constexpr uint16_t MONITORING_SAMPLE_MAX = 1999;

#define QX_OUT_DATA_FIELDS(F)                                                                                \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, aEModule1, AEModule1, 0, MONITORING_SAMPLE_MAX, 0)        \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, aEModule2, AEModule2, 0, MONITORING_SAMPLE_MAX, 0)        \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, crashModule1, CrashModule1, 0, MONITORING_SAMPLE_MAX, 0)  \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, crashModule2, CrashModule2, 0, MONITORING_SAMPLE_MAX, 0)  \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, voltage1, Voltage1, 0, MONITORING_SAMPLE_MAX, 0)          \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, voltage2, Voltage2, 0, MONITORING_SAMPLE_MAX, 0)          \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, voltage3, Voltage3, 0, MONITORING_SAMPLE_MAX, 0)          \
    F(ARRAY, uint16_t, MONITORING_SAMPLE_CAPACITY, voltage4, Voltage4, 0, MONITORING_SAMPLE_MAX, 0)

// The samples of one data message: 32 per channel, of which the message's sample count are valid. Every
// value is in twentieths of a percent of full scale (0 to 1999); the voltage channels' full scale is
// 10 V.
class TYPES_EXPORT OutData {
    QX_RECORD(OutData, QX_OUT_DATA_FIELDS)
};

} // namespace common_types::monitoring

#endif
