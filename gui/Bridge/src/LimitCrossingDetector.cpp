/*
 * Compares streamed monitoring samples with the configured limits and reports each upward crossing
 * together with its peak. setLimits() loads up to LIMIT_COUNT limits and resets their state.
 * check() walks each batch once per limit. Each limit's armed flag carries over between batches,
 * so a crossing is reported once and the limit only re-arms after the value falls HYSTERESIS below
 * the threshold. The vector check() returns is reused, and its contents hold until the next call.
 */
#include "bridge/LimitCrossingDetector.h"

#include <common_types/monitoring/MonitoringEnumerations.h>
#include <common_types/monitoring/OutData.h>
#include <common_types/monitoring/SingleLimitConfiguration.h>

#include <algorithm>

namespace quorix::Bridge {

using namespace common_types::monitoring;

namespace {

// The sample of the limit's source; -1 when the source is not streamed.
int sampleOf(const OutData& samples, int source, size_t index) {
    // Unknown source numbers also give -1.
    switch (source) {
    case sourceAECh1:
        return samples.getAEModule1(index);
    case sourceAECh2:
        return samples.getAEModule2(index);
    case sourceCrashCh1:
        return samples.getCrashModule1(index);
    case sourceCrashCh2:
        return samples.getCrashModule2(index);
    case sourceVoltage1:
        return samples.getVoltage1(index);
    case sourceVoltage2:
        return samples.getVoltage2(index);
    case sourceVoltage3:
        return samples.getVoltage3(index);
    case sourceVoltage4:
        return samples.getVoltage4(index);
    default:
        return -1;
    }
}

} // namespace

void LimitCrossingDetector::setLimits(const LimitConfiguration& limits) {
    for (int n = 1; n <= LIMIT_COUNT; ++n) {
        const SingleLimitConfiguration* configuration = limits.getLimitConfiguration(uint8_t(n));
        Limit& limit = m_limits[size_t(n - 1)];
        // Resetting to Limit() also drops the armed state left over from earlier batches.
        limit = Limit();
        if (configuration && configuration->getIsConfigured()) {
            limit.configured = true;
            limit.source = configuration->getSignalSource();
            limit.threshold = configuration->getThreshold();
        }
    }
}

const std::vector<LimitCrossingDetector::Crossing>& LimitCrossingDetector::check(const OutData& samples,
                                                                                 int sampleCount) {
    // A limit crosses at most every other sample: no allocation once this is reserved.
    m_crossings.reserve(size_t(LIMIT_COUNT * (MONITORING_SAMPLE_CAPACITY + 1) / 2));
    m_crossings.clear();
    // A negative count becomes 0, and a count beyond the buffer becomes its capacity.
    const int count = std::clamp(sampleCount, 0, int(MONITORING_SAMPLE_CAPACITY));
    for (int n = 1; n <= LIMIT_COUNT; ++n) {
        Limit& limit = m_limits[size_t(n - 1)];
        // When the source is not streamed, its first sample is -1. The limit is skipped for this
        // batch and keeps its armed state.
        if (!limit.configured || sampleOf(samples, limit.source, 0) < 0)
            continue;
        Crossing* open = nullptr;
        for (int i = 0; i < count; ++i) {
            const int value = sampleOf(samples, limit.source, size_t(i));
            // Example with threshold 100: the values 90, 120, 130, 95 give one crossing at 120
            // with peak 130. The limit re-arms only at a value of 100 - HYSTERESIS or less.
            if (limit.armed && value > limit.threshold) {
                limit.armed = false;
                m_crossings.push_back({n, limit.source, limit.threshold, value});
                open = &m_crossings.back();
            } else if (!limit.armed && value + HYSTERESIS <= limit.threshold) {
                limit.armed = true;
            }
            // Only a crossing that started in this batch has an open entry. Once a value falls to
            // the threshold or below, later samples no longer raise its peak.
            if (open && value > limit.threshold)
                open->peak = std::max(open->peak, value);
            else
                open = nullptr;
        }
    }
    return m_crossings;
}

} // namespace quorix::Bridge
