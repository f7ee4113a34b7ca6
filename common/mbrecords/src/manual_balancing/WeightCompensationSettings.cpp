/*
 * Gives weight compensation settings their log category and a one-line text form with method,
 * scaling direction, covered angle and delta list id.
 */
#include "manual_balancing/WeightCompensationSettings.h"

#include "common_types/RecordLogger.h"

#include <ostream>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(WeightCompensationSettings, "quorix.mbrecords.WeightCompensationSettings")

std::ostream& operator<<(std::ostream& stream, const WeightCompensationSettings& settings) {
    // With default values the form reads scalingDirection=eClockwise(0), angleCoveredByWeight=20,
    // testUnbalanceDeltaListId=1.
    return stream << "manual_balancing::WeightCompensationSettings("
                  << "method=" << compensationMethodName(settings.getCompensationMethod()) << ", "
                  << "scalingDirection=" << rotationName(settings.getScalingDirection()) << "("
                  << int(settings.getScalingDirection()) << ")"
                  << ", "
                  << "angleCoveredByWeight=" << settings.getAngleCoveredByWeight() << ", "
                  << "testUnbalanceDeltaListId=" << settings.getTestUnbalanceDeltaListId() << ")";
}

} // namespace manual_balancing
