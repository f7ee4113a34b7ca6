/*
 * Checks the stored sample count against capacity, and hands out the out data together with that
 * count.
 */
#include "common_types/monitoring/Data.h"

#include "common_types/RecordLogger.h"

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(Data, "quorix.types.Data")

bool Data::isConsistent() const {
    return m_sampleCount <= MONITORING_SAMPLE_CAPACITY;
}

// Assigns the out data to the caller's object. samplesPerMessage may be null when the caller needs
// only the samples and the count.
uint16_t Data::getData(OutData& samples, uint16_t* samplesPerMessage) const {
    samples = m_outData;
    if (samplesPerMessage != nullptr)
        *samplesPerMessage = m_samplesPerMessage;
    return m_sampleCount;
}

} // namespace common_types::monitoring
