#include "common_types/monitoring/ae/AEChannelSettings.h"

#include "common_types/RecordLogger.h"

#include <array>

namespace common_types::monitoring::ae {

QX_RECORD_DEFINE_LOG(AEChannelSettings, "quorix.types.AEChannelSettings")

uint16_t AEChannelSettings::aEOffsetMaxValueFor(uint8_t offsetRange) {
    // 0, 25, 50, 100, 150, 200 and 400 % of full scale; the offset itself is in twentieths of a percent
    static constexpr std::array<uint16_t, ofperCentInvalid> maxima = {0, 500, 1000, 2000, 3000, 4000, 8000};
    return offsetRange < maxima.size() ? maxima[offsetRange] : 0;
}

} // namespace common_types::monitoring::ae
