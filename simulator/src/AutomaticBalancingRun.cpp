/*
 * Drives an automatic balancing run step by step: each step re-aims the two weights of every
 * balanced plane against the estimated rotor unbalance and reports whether the run goes on,
 * succeeded or failed. Elapsed time, calculations and aims accumulate across steps, and step never
 * clears a plane marked too heavy.
 */
#include "unitsim/AutomaticBalancingRun.h"

#include "unitsim/BalancingHeadModel.h"
#include "unitsim/SpindleModel.h"

#include <cmath>

namespace quorix::Simulator {

namespace {

constexpr double PI = 3.14159265358979323846;

double degrees(double radians) {
    return radians * 180 / PI;
}

// The distance of two angles in degrees, 0 to 180.
double angleDistance(double a, double b) {
    const double difference = std::fmod(std::abs(a - b), 360);
    return std::min(difference, 360 - difference);
}

} // namespace

AutomaticBalancingRun::AutomaticBalancingRun(unsigned planes, const std::array<double, 2>& turnOffThresholds,
                                             double maxSeconds)
    : m_planes(planes)
    , m_thresholds(turnOffThresholds)
    , m_maxSeconds(maxSeconds) {}

AutomaticBalancingRun::Outcome AutomaticBalancingRun::step(double seconds, const SpindleModel& spindle,
                                                           BalancingHeadModel& head) {
    // Time is added before the speed check, so unstable steps count too.
    m_elapsed += seconds;
    if (spindle.isSpeedUnstable())
        return Outcome::UnstableSpeed;
    bool reached = true;
    for (int plane = 0; plane < 2; ++plane) {
        if (!balances(plane))
            continue;
        ++m_calculations;
        if (!aim(plane, spindle, head))
            m_tooHeavyPlanes |= 1u << plane;
        if (head.isMoving(plane) || spindle.filteredUnbalance(plane) > m_thresholds[size_t(plane)])
            reached = false;
    }
    // Too heavy is checked before success, so one unreachable plane fails the run even if the
    // other reached its threshold.
    if (m_tooHeavyPlanes != 0)
        return Outcome::WeightsTooLight;
    if (reached)
        return Outcome::Success;
    if (m_elapsed > m_maxSeconds)
        return Outcome::TimeExceeded;
    return Outcome::Running;
}

// False when the estimated unbalance exceeds what both weights together can compensate.
bool AutomaticBalancingRun::aim(int plane, const SpindleModel& spindle, BalancingHeadModel& head) {
    // Removing the head's compensation from the measured residual estimates the rotor's own
    // unbalance.
    const SpindleModel::Vector unbalance = spindle.residual(plane) - head.compensation(plane);
    const double reach = 2 * head.capacity();
    const double magnitude = std::abs(unbalance);
    if (magnitude > reach)
        return false;
    const double centre = degrees(std::arg(-unbalance));
    // Two weights of capacity c at ±spread around the opposite direction sum to 2c·cos(spread),
    // e.g. magnitude c gives spread 60 degrees.
    const double spread = degrees(std::acos(magnitude / reach));
    const double targets[2] = {centre + spread, centre - spread};
    bool moved = false;
    for (int motor = 0; motor < 2; ++motor) {
        // Motors already within the deadband of their new target stay put; m_aims counts only aims
        // that moved one.
        if (angleDistance(head.target(plane, motor), targets[motor]) > AIM_DEADBAND_DEGREES) {
            head.moveTo(plane, motor, targets[motor]);
            moved = true;
        }
    }
    if (moved)
        ++m_aims;
    return true;
}

} // namespace quorix::Simulator
