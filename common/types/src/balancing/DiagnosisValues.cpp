/*
 * Adds channels to a diagnosis record only while both the channel count and the total sample
 * bytes, at two bytes per sample, stay within their limits.
 */
#include "common_types/balancing/DiagnosisValues.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(DiagnosisValues, "quorix.types.DiagnosisValues")

bool DiagnosisValues::insertChannelData(const TChannelData& channel) {
    // With maxNumberOfBytes 10 and 6 bytes already stored, a 2-sample channel fits (10) but a
    // 3-sample one is refused (12). A refusal leaves the record unchanged.
    if (m_channelData.size() >= getChannelDataMaxCount() ||
        getSampleBytes() + 2 * channel.getSamples().size() > getMaxNumberOfBytes())
        return false;
    m_channelData.push_back(channel);
    return true;
}

size_t DiagnosisValues::getSampleBytes() const {
    size_t bytes = 0;
    for (const TChannelData& channel : m_channelData)
        bytes += 2 * channel.getSamples().size();
    return bytes;
}

} // namespace common_types::balancing
