/*
 * Defines the logging, tolerant equality and capacity split of PlaneCompensationResult. Equality
 * accepts differences below VECTOR_TOLERANCE in the four vector angles and radii. It needs equal
 * positions and an exactly equal required capacity.
 */
#include "manual_balancing/PlaneCompensationResult.h"

#include "common_types/RecordLogger.h"

#include <cmath>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(PlaneCompensationResult, "quorix.mbrecords.PlaneCompensationResult")

namespace {

bool near(double first, double second) {
    return std::fabs(first - second) < PlaneCompensationResult::VECTOR_TOLERANCE;
}

} // namespace

bool PlaneCompensationResult::operator==(const PlaneCompensationResult& other) const {
    return near(m_compensationVectorAngle, other.m_compensationVectorAngle) &&
           near(m_compensationVectorRadius, other.m_compensationVectorRadius) &&
           near(m_weightsVectorAngle, other.m_weightsVectorAngle) &&
           near(m_weightsVectorRadius, other.m_weightsVectorRadius) && m_positions == other.m_positions &&
           m_requiredCapacity == other.m_requiredCapacity;
}

// Only the part above 1 is missing: 1.3 gives 0.3, and 0.8 gives 0.
double PlaneCompensationResult::getMissingCapacity() const {
    return m_requiredCapacity > 1.0 ? m_requiredCapacity - 1.0 : 0.0;
}

// Capped at 1: 0.8 gives 0.8, 1.3 gives 1. Used plus missing gives back the required capacity,
// including at exactly 1.
double PlaneCompensationResult::getUsedCapacity() const {
    return m_requiredCapacity < 1.0 ? m_requiredCapacity : 1.0;
}

} // namespace manual_balancing
