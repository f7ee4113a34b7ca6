/*
 * Appends samples to a channel until the record's sample limit is reached.
 */
#include "common_types/balancing/TChannelData.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(TChannelData, "quorix.types.TChannelData")

bool TChannelData::insertSample(const int16_t& sample) {
    // A full channel returns false and keeps the samples it has; the test caps a channel at 64
    // samples.
    if (m_samples.size() >= getSamplesMaxCount())
        return false;
    m_samples.push_back(sample);
    return true;
}

} // namespace common_types::balancing
