/*
 * Compares the X and Y readings of both planes, each pair within TOLERANCE.
 */
#include "manual_balancing/balancing/XYValues.h"

#include "common_types/RecordLogger.h"

#include <cmath>

namespace manual_balancing::balancing {

QX_RECORD_DEFINE_LOG(XYValues, "quorix.mbrecords.XYValues")

bool XYValues::operator==(const XYValues& other) const {
    // Example: a difference of 5e-12 counts as equal and 1e-10 does not. Nearness is not
    // transitive, so chains of near values may differ at their ends.
    const auto near = [](double first, double second) { return std::fabs(first - second) < TOLERANCE; };
    return near(m_x1, other.m_x1) && near(m_y1, other.m_y1) && near(m_x2, other.m_x2) &&
           near(m_y2, other.m_y2);
}

} // namespace manual_balancing::balancing
