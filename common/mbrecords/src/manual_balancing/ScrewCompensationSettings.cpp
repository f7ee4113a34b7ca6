/*
 * Gives screw compensation settings their log category and a one-line text form with method,
 * scaling direction, hole and screw counts, and the screw list id.
 */
#include "manual_balancing/ScrewCompensationSettings.h"

#include "common_types/RecordLogger.h"

#include <ostream>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(ScrewCompensationSettings, "quorix.mbrecords.ScrewCompensationSettings")

std::ostream& operator<<(std::ostream& stream, const ScrewCompensationSettings& settings) {
    return stream << "manual_balancing::ScrewCompensationSettings("
                  << "method=" << compensationMethodName(settings.getCompensationMethod()) << ", "
                  << "scalingDirection=" << rotationName(settings.getScalingDirection()) << "("
                  << int(settings.getScalingDirection()) << ")"
                  << ", "
                  << "numberOfHoles=" << settings.getNumberOfHoles() << ", "
                  << "numberOfScrews=" << settings.getNumberOfScrews() << ", "
                  << "screwListId=" << settings.getScrewListId() << ")";
}

} // namespace manual_balancing
