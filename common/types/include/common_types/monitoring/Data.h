#ifndef COMMON_TYPES_MONITORING_DATA_H
#define COMMON_TYPES_MONITORING_DATA_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/OutData.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

// The layout of both sample streams (Data and SetupData).
#define QX_MONITORING_DATA_FIELDS(F)                                                                         \
    F(NUMBER, uint32_t, sequenceNumber, SequenceNumber, 0, UINT32_MAX, 0)                                    \
    F(NUMBER, uint16_t, sampleCount, SampleCount, 0, MONITORING_SAMPLE_CAPACITY, 0)                          \
    F(NUMBER, uint16_t, samplesPerMessage, SamplesPerMessage, 0, UINT16_MAX, 0)                              \
    F(RECORD, OutData, outData, OutData)

// One message of the supervision stream: its sequence number, the number of valid samples per channel
// (at most 32, enforced by the codec), the number the unit sends per message, and the samples.
class TYPES_EXPORT Data {
    QX_RECORD_WITH_CHECK(Data, QX_MONITORING_DATA_FIELDS)

    // Copies the samples, writes the samples per message where it points (unless null) and returns the
    // sample count as carried.
    uint16_t getData(OutData& samples, uint16_t* samplesPerMessage) const;
};

} // namespace common_types::monitoring

#endif
