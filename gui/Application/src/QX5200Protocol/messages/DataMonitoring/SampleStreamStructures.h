#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_SAMPLESTREAMSTRUCTURES_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_SAMPLESTREAMSTRUCTURES_H

#include <QtGlobal>

namespace common_messages::monitoring {

// What a block of a sample stream reports about itself, and how the stream runs. Plain values with
// member-wise assignment, one type per stream (the tag tells them apart).
template <class Tag>
struct SampleStreamInfo {
    quint32 sequenceNumber = 0;
    quint32 sampleCount = 0;
};

template <class Tag>
struct SampleStreamParameters {
    quint32 samplesPerMessage = 0;
    quint32 intervalMs = 0;
};

struct MeasurementStream;
struct SetupStream;

using MeasurementDataInfo = SampleStreamInfo<MeasurementStream>;
using SetupDataInfo = SampleStreamInfo<SetupStream>;
using MeasurementDataParameters = SampleStreamParameters<MeasurementStream>;
using SetupDataParameters = SampleStreamParameters<SetupStream>;

} // namespace common_messages::monitoring

#endif
