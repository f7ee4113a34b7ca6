#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_SAMPLEBLOCK_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_SAMPLEBLOCK_H

#include "common_types/monitoring/OutData.h"

#include "logtap/QtAssert.h"

#include <cstdint>

namespace common_messages::monitoring {

// One block of a sample stream as plain values, filled in place from a Data or SetupData record.
template <class Rec>
struct SampleBlock {
    common_types::monitoring::OutData samples;
    uint32_t sequenceNumber = 0;
    // Valid entries in each array of samples, at most 32.
    uint16_t sampleCount = 0;
    // As the unit sends it; written only by the record.
    uint16_t samplesPerMessage = 0;
    // True until the first clear() or fillData().
    bool fresh = true;

    // Zeroes everything but samplesPerMessage.
    void clear() {
        samples = {};
        sequenceNumber = 0;
        sampleCount = 0;
        fresh = false;
    }

    // False for a null record, which changes nothing. A count above the arrays' capacity is clamped.
    bool fillData(const Rec* record) {
        if (!record)
            return false;
        clear();
        // the record writes the field after the count
        uint16_t count = record->getData(samples, &samplesPerMessage);
        if (count > common_types::monitoring::MONITORING_SAMPLE_CAPACITY) {
            QX_ASSERT_WARN("sample count %d exceeds %d, clamped", int(count),
                           int(common_types::monitoring::MONITORING_SAMPLE_CAPACITY));
            count = common_types::monitoring::MONITORING_SAMPLE_CAPACITY;
        }
        sampleCount = count;
        sequenceNumber = record->getSequenceNumber();
        return true;
    }
};

} // namespace common_messages::monitoring

#endif
