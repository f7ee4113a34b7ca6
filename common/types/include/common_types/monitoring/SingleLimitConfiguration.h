#ifndef COMMON_TYPES_MONITORING_SINGLELIMITCONFIGURATION_H
#define COMMON_TYPES_MONITORING_SINGLELIMITCONFIGURATION_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/MonitoringEnumerations.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

#define QX_SINGLE_LIMIT_CONFIGURATION_FIELDS(F)                                                              \
    F(NUMBER, uint8_t, index, Index, 1, 10, 1)                                                               \
    F(TEXT, name, Name, 0, 20)                                                                               \
    F(NUMBER, uint16_t, threshold, Threshold, 0, 1998, 0)                                                    \
    F(NUMBER, uint8_t, signalSource, SignalSource, sourceAECh1, sourceInvalid, sourceInvalid)                \
    F(VALUE, bool, isConfigured, IsConfigured, false)                                                        \
    F(NUMBER, uint8_t, fastLimit, FastLimit, NOFASTLIMIT, DIGITAL_3_OUT, NOFASTLIMIT)                        \
    F(NUMBER, uint8_t, appliedOutputFunctionality, AppliedOutputFunctionality, 0, UINT8_MAX, 0)

// One limit of a monitoring set: its number (1 to 10), a UTF-8 name, the threshold in twentieths of a
// percent of full scale, the watched signal (TSignalSource) and whether it is assigned to a channel.
// fastLimit names the digital output switched at once (TFastLimit); the applied output functionality
// is a bit set of the four digital outputs, passed on unchanged.
class TYPES_EXPORT SingleLimitConfiguration {
    QX_RECORD(SingleLimitConfiguration, QX_SINGLE_LIMIT_CONFIGURATION_FIELDS)

    int setIsFastLimit(uint8_t fastLimit) { return setFastLimit(fastLimit); }
};

} // namespace common_types::monitoring

#endif
