/*
 * Holds a fixed array of limit slots addressed by a 1-based limit number, with slot n - 1 holding
 * limit n. The constructor writes each slot's index and isConsistent checks it. Adding and
 * removing only toggle a slot's configured flag, so a removed limit keeps its other settings and
 * adding it again brings them back.
 */
#include "common_types/monitoring/LimitConfiguration.h"

#include "common_types/RecordLogger.h"

namespace common_types::monitoring {

QX_RECORD_DEFINE_LOG(LimitConfiguration, "quorix.types.LimitConfiguration")

LimitConfiguration::LimitConfiguration() {
    // Without this numbering, isConsistent fails on a newly built object.
    for (uint8_t slot = 0; slot < LIMIT_COUNT; ++slot)
        m_limitConfigurations[slot].setIndex(uint8_t(slot + 1));
}

// Slot n - 1 holds limit n.
bool LimitConfiguration::isConsistent() const {
    for (uint8_t slot = 0; slot < LIMIT_COUNT; ++slot) {
        if (m_limitConfigurations[slot].getIndex() != slot + 1)
            return false;
    }
    return true;
}

uint16_t LimitConfiguration::getLimitCount() const {
    uint16_t count = 0;
    for (const SingleLimitConfiguration& limit : m_limitConfigurations)
        count += limit.getIsConfigured() ? 1 : 0;
    return count;
}

bool LimitConfiguration::isLimitConfigured(uint8_t n) const {
    const SingleLimitConfiguration* limit = getLimitConfiguration(n);
    return limit != nullptr && limit->getIsConfigured();
}

SingleLimitConfiguration* LimitConfiguration::getLimitConfiguration(uint8_t n) {
    // n of 0 gives nullptr. Larger numbers are passed on to getLimitConfigurations, which decides
    // how they are handled.
    return n >= 1 ? getLimitConfigurations(size_t(n - 1)) : nullptr;
}

const SingleLimitConfiguration* LimitConfiguration::getLimitConfiguration(uint8_t n) const {
    return n >= 1 ? getLimitConfigurations(size_t(n - 1)) : nullptr;
}

SingleLimitConfiguration* LimitConfiguration::addLimitConfigurationWithReference(uint8_t n) {
    SingleLimitConfiguration* limit = getLimitConfiguration(n);
    if (limit != nullptr)
        limit->setIsConfigured(true);
    return limit;
}

// Returns false only when no slot is found for n. Removing a limit that is not configured still
// returns true.
bool LimitConfiguration::removeLimitConfiguration(uint8_t n) {
    SingleLimitConfiguration* limit = getLimitConfiguration(n);
    if (limit == nullptr)
        return false;
    limit->setIsConfigured(false);
    return true;
}

} // namespace common_types::monitoring
