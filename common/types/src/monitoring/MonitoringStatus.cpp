/*
 * Keeps per-module started and auto-offset flags as bits in two masks, and names the monitoring
 * state. moduleBit gives a module m the bit 1 << m and gives 0 for anything else. With 0, the
 * setters report false and leave the mask alone, and the getters answer false.
 */
#include "common_types/monitoring/MonitoringStatus.h"

#include "common_types/RecordLogger.h"

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(MonitoringStatus, "quorix.types.MonitoringStatus")

namespace {

// The module's bit in a mask; 0 for no module.
uint8_t moduleBit(uint8_t module) {
    return module == MODULE_1 || module == MODULE_2 ? uint8_t(1u << module) : 0;
}

bool setBit(uint8_t& mask, uint8_t module, bool set) {
    const uint8_t bit = moduleBit(module);
    if (bit == 0)
        return false;
    mask = set ? uint8_t(mask | bit) : uint8_t(mask & ~bit);
    return true;
}

} // namespace

const char* MonitoringStatus::getStateAsString() const {
    switch (m_state) {
    case SUPERVISION:
        return "Supervision";
    case SETUP:
        return "Setup";
    case CALIBRATION:
        return "Calibration";
    case BLOCKED:
        return "Blocked";
    default:
        // Any other stored state number reads as Invalid.
        return "Invalid";
    }
}

bool MonitoringStatus::isStarted(uint8_t module) const {
    return (m_startedMask & moduleBit(module)) != 0;
}

bool MonitoringStatus::setStarted(uint8_t module, bool started) {
    return setBit(m_startedMask, module, started);
}

bool MonitoringStatus::isSupervisionStarted(uint8_t module) const {
    // Needs both the supervision state and the module's started bit.
    return m_state == SUPERVISION && isStarted(module);
}

bool MonitoringStatus::isAutoOffsetStarted(uint8_t module) const {
    return (m_autoOffsetStartedMask & moduleBit(module)) != 0;
}

bool MonitoringStatus::setAutoOffsetStarted(uint8_t module, bool started) {
    return setBit(m_autoOffsetStartedMask, module, started);
}

} // namespace common_types::monitoring
