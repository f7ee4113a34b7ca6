#ifndef BRIDGE_LIMITCROSSINGDETECTOR_H
#define BRIDGE_LIMITCROSSINGDETECTOR_H

#include "bridge/bridge_export.h"

#include <common_types/monitoring/LimitConfiguration.h>

#include <array>
#include <vector>

namespace common_types::monitoring {
class OutData;
}

namespace quorix::Bridge {

// Finds the rising crossings of one monitoring module's configured limits in its supervision samples,
// as the unit counts them: a sample above a limit's threshold is a crossing while the limit is armed,
// which disarms it until a sample falls to the threshold less the hysteresis (1 % of full scale).
// Limits on channels that are not streamed (the Vipro channels) are never crossed.
class BRIDGE_EXPORT LimitCrossingDetector {
public:
    static constexpr int HYSTERESIS = 20;
    static constexpr int LIMIT_COUNT = common_types::monitoring::LimitConfiguration::LIMIT_COUNT;

    struct Crossing {
        int limit;
        // common_types::monitoring::TSignalSource
        int source;
        // In twentieths of a percent of full scale, as the samples.
        int threshold;
        // The highest sample from the crossing to the end of the message or the fall below the threshold.
        int peak;
    };

    // The limits of the module's active set; every limit is armed again.
    void setLimits(const common_types::monitoring::LimitConfiguration& limits);

    // The crossings in the first sampleCount samples of a message, limit by limit and in the order of the
    // samples; valid until the next call.
    const std::vector<Crossing>& check(const common_types::monitoring::OutData& samples, int sampleCount);

private:
    struct Limit {
        bool configured = false;
        int source = 0;
        int threshold = 0;
        bool armed = true;
    };

    std::array<Limit, LIMIT_COUNT> m_limits = {};
    std::vector<Crossing> m_crossings;
};

} // namespace quorix::Bridge

#endif
