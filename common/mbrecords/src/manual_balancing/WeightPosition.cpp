/*
 * One weight or screw placement: a method, a position and a weight, with the checks and the
 * ordering that position lists sort by.
 */
#include "manual_balancing/WeightPosition.h"

#include "common_types/RecordLogger.h"

#include <cmath>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(WeightPosition, "quorix.mbrecords.WeightPosition")

WeightPosition::WeightPosition(CompensationMethod method, uint32_t position, double weight)
    : m_compensationMethod(method)
    , m_position(position)
    , m_weight(weight) {}

bool WeightPosition::isConsistent() const {
    // Only finiteness is checked here; the method rules are in isWellFormed.
    return std::isfinite(m_weight);
}

bool WeightPosition::isWellFormed() const {
    // A weight must sit at an angle below 360 and carry weight 0; screws and other methods always
    // pass.
    return m_compensationMethod != eWeightCompensation || (m_position < 360 && m_weight == 0.0);
}

bool WeightPosition::operator<(const WeightPosition& other) const {
    // Orders by position, then weight: a screw at hole 3 with 0.34 sorts before hole 3 with 0.5.
    if (m_position != other.m_position)
        return m_position < other.m_position;
    return m_weight < other.m_weight;
}

} // namespace manual_balancing
