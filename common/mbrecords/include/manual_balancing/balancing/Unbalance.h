#ifndef MANUAL_BALANCING_BALANCING_UNBALANCE_H
#define MANUAL_BALANCING_BALANCING_UNBALANCE_H

#include "manual_balancing/balancing/XYValues.h"

namespace manual_balancing {
namespace balancing {

// The polar form of both planes' X/Y: value and angle in degrees, 0 <= angle < 360.
class MBRECORDS_EXPORT Unbalance {
public:
    Unbalance() = default;
    explicit Unbalance(const XYValues& values);

    double getValue1() const { return m_value1; }
    double getAngle1() const { return m_angle1; }
    double getValue2() const { return m_value2; }
    double getAngle2() const { return m_angle2; }

    // The angle of (x, y) in degrees, brought into [0, 360).
    static double angleOf(double x, double y);

    bool operator==(const Unbalance& other) const;
    bool operator!=(const Unbalance& other) const { return !(*this == other); }

private:
    double m_value1 = 0.0;
    double m_angle1 = 0.0;
    double m_value2 = 0.0;
    double m_angle2 = 0.0;
};

} // namespace balancing

using balancing::Unbalance;

} // namespace manual_balancing

#endif
