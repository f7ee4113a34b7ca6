#ifndef COMMON_TYPES_MONITORING_LIMITCONFIGURATION_H
#define COMMON_TYPES_MONITORING_LIMITCONFIGURATION_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/MonitoringEnumerations.h"
#include "common_types/monitoring/SingleLimitConfiguration.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

#define QX_LIMIT_CONFIGURATION_FIELDS(F)                                                                     \
    F(NUMBER, uint8_t, supervisionType, SupervisionType, spvLimit, spvEnvelope, spvLimit)                    \
    F(SLOTS, SingleLimitConfiguration, 10, limitConfigurations, LimitConfigurations)

// The ten limits of a monitoring set, always all ten on the wire. Limit n lies in slot n - 1 and carries
// index n; a limit assigned to no channel is not configured but keeps its name and threshold. Adding and
// removing a limit only toggle its configured flag, so a limit keeps its address for the record's life.
class TYPES_EXPORT LimitConfiguration {
    QX_RECORD_WITH_CHECK(LimitConfiguration, QX_LIMIT_CONFIGURATION_FIELDS)

    static constexpr uint8_t LIMIT_COUNT = 10;

    LimitConfiguration();

    // The number of configured limits.
    uint16_t getLimitCount() const;
    // n from 1 to 10; false, or null, for any other n.
    bool isLimitConfigured(uint8_t n) const;
    SingleLimitConfiguration* getLimitConfiguration(uint8_t n);
    const SingleLimitConfiguration* getLimitConfiguration(uint8_t n) const;
    // Marks limit n configured, leaving its other fields as they are, and returns it.
    SingleLimitConfiguration* addLimitConfigurationWithReference(uint8_t n);
    // Clears limit n's configured flag.
    bool removeLimitConfiguration(uint8_t n);
};

} // namespace common_types::monitoring

#endif
