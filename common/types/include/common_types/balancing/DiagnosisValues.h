#ifndef COMMON_TYPES_BALANCING_DIAGNOSISVALUES_H
#define COMMON_TYPES_BALANCING_DIAGNOSISVALUES_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/TChannelData.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_DIAGNOSIS_VALUES_FIELDS(F)                                                                        \
    F(NUMBER, uint16_t, maxNumberOfBytes, MaxNumberOfBytes, 0, 512, 512)                                     \
    F(LIST, TChannelData, 16, channelData, ChannelData, insertChannelData)

// Diagnosis samples of the sender's signal, per channel; the samples of all channels take at most
// maxNumberOfBytes bytes (two per sample).
class TYPES_EXPORT DiagnosisValues {
    QX_RECORD(DiagnosisValues, QX_DIAGNOSIS_VALUES_FIELDS)

    // Refused when the list is full or the samples would take more than maxNumberOfBytes bytes.
    bool insertChannelData(const TChannelData& channel);
    size_t getSampleBytes() const;
};

} // namespace common_types::balancing

#endif
