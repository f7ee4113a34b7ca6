/*
 * Numbers each AE and voltage channel after its position when the set is built, and counts
 * channels by their configured flags.
 */
#include "common_types/monitoring/MonitoringSet.h"

#include "common_types/RecordLogger.h"

#include <algorithm>

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(MonitoringSet, "quorix.types.MonitoringSet")

MonitoringSet::MonitoringSet() {
    // Slot n is assigned channel n, so a new set's channels start mapped one to one.
    for (uint8_t n = 0; n < AE_CHANNEL_COUNT; ++n)
        m_aEChannels[n].setChannelAssignment(n);
    for (uint8_t n = 0; n < VOLTAGE_CHANNEL_COUNT; ++n)
        m_voltageChannels[n].setVoltageChannelAssignment(n);
}

uint16_t MonitoringSet::getAEChannelCount() const {
    // Counts true flags, not channel settings, so a channel that is assigned but not configured is
    // not counted.
    return uint16_t(std::count(m_aEChannelConfigured.begin(), m_aEChannelConfigured.end(), true));
}

uint16_t MonitoringSet::getVoltageChannelCount() const {
    return uint16_t(std::count(m_voltageChannelConfigured.begin(), m_voltageChannelConfigured.end(), true));
}

} // namespace common_types::monitoring
