/*
 * Gives the sensor parameter record a logging category and one extra validity rule.
 */
#include "common_types/balancing/ModuleSensorParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(ModuleSensorParameters, "quorix.types.ModuleSensorParameters")

bool ModuleSensorParameters::satisfiesRules() const {
    // Unbalance sensor type 4 is the only type refused here.
    return getUnbalanceSensorType() != 4;
}

} // namespace common_types::balancing
