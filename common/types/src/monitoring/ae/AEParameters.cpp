/*
 * Finds whether any AE sensor type is set to active.
 */
#include "common_types/monitoring/ae/AEParameters.h"

#include "common_types/RecordLogger.h"

#include <algorithm>

namespace common_types::monitoring::ae {

QX_RECORD_DEFINE_LOG(AEParameters, "quorix.types.AEParameters")

bool AEParameters::isAnyActiveSensorEnabled() const {
    // Searches for stpActive only, so stpInvalid entries do not count.
    return std::find(m_sensorType.begin(), m_sensorType.end(), stpActive) != m_sensorType.end();
}

} // namespace common_types::monitoring::ae
