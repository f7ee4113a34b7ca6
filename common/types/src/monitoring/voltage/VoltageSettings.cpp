/*
 * Adds to the voltage settings record the rule that its channel assignment must not be
 * vchsInvalid.
 */
#include "common_types/monitoring/voltage/VoltageSettings.h"

#include "common_types/RecordLogger.h"

namespace common_types::monitoring::voltage {

QX_RECORD_DEFINE_LOG(VoltageSettings, "quorix.types.VoltageSettings")

bool VoltageSettings::satisfiesRules() const {
    // vchsAll and each single channel pass this rule.
    return getVoltageChannelAssignment() != vchsInvalid;
}

} // namespace common_types::monitoring::voltage
