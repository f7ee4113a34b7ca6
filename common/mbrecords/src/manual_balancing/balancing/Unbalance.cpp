/*
 * Turns the X and Y readings of both planes into an unbalance size and an angle in degrees for
 * each plane.
 */
#include "manual_balancing/balancing/Unbalance.h"

#include <cmath>

namespace manual_balancing::balancing {

namespace {

constexpr double PI = 3.141592653589793;

} // namespace

// Each value is the length of its (x, y) vector: (3, 4) gives 5.
Unbalance::Unbalance(const XYValues& values)
    : m_value1(std::sqrt(values.getX1() * values.getX1() + values.getY1() * values.getY1()))
    , m_angle1(angleOf(values.getX1(), values.getY1()))
    , m_value2(std::sqrt(values.getX2() * values.getX2() + values.getY2() * values.getY2()))
    , m_angle2(angleOf(values.getX2(), values.getY2())) {}

double Unbalance::angleOf(double x, double y) {
    // atan2 gives degrees in (-180, 180]; (0, -1) gives -90, which is moved to 270 below.
    double angle = std::atan2(y, x) * 180.0 / PI;
    if (angle < 0.0)
        angle += 360.0;
    // 360 plus a tiny negative angle rounds to 360 itself
    if (angle >= 360.0)
        angle -= 360.0;
    // The result always lies in [0, 360); (0, 0) gives 0.
    return angle;
}

bool Unbalance::operator==(const Unbalance& other) const {
    // Exact comparison, with no tolerance, unlike XYValues.
    return m_value1 == other.m_value1 && m_angle1 == other.m_angle1 && m_value2 == other.m_value2 &&
           m_angle2 == other.m_angle2;
}

} // namespace manual_balancing::balancing
