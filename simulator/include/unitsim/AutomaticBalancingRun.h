#ifndef UNITSIM_AUTOMATICBALANCINGRUN_H
#define UNITSIM_AUTOMATICBALANCINGRUN_H

#include <array>

namespace quorix::Simulator {

class BalancingHeadModel;
class SpindleModel;

// One automatic balancing run over some planes. Each step estimates the rotor unbalance U from the
// measured residual and the head's compensation and aims the weights at arg(-U) +- arccos(|U| / 2m).
class AutomaticBalancingRun {
public:
    // SenderFault, Failed (an injected run error) and Aborted end a run from outside; step() never
    // returns them.
    enum class Outcome {
        Running,
        Success,
        WeightsTooLight,
        TimeExceeded,
        UnstableSpeed,
        SenderFault,
        Failed,
        Aborted
    };
    // A new aim smaller than this (degrees) leaves the motors where they head.
    static constexpr double AIM_DEADBAND_DEGREES = 1;

    // planes: bit 0 plane 1, bit 1 plane 2; thresholds per plane in 0.01 um.
    AutomaticBalancingRun(unsigned planes, const std::array<double, 2>& turnOffThresholds, double maxSeconds);

    Outcome step(double seconds, const SpindleModel& spindle, BalancingHeadModel& head);

    unsigned planes() const { return m_planes; }
    bool balances(int plane) const { return (m_planes >> plane) & 1u; }
    // The planes whose unbalance the weights cannot reach.
    unsigned tooHeavyPlanes() const { return m_tooHeavyPlanes; }
    double elapsedSeconds() const { return m_elapsed; }
    int calculations() const { return m_calculations; }
    int aims() const { return m_aims; }

private:
    bool aim(int plane, const SpindleModel& spindle, BalancingHeadModel& head);

    unsigned m_planes;
    std::array<double, 2> m_thresholds;
    double m_maxSeconds;
    double m_elapsed = 0;
    unsigned m_tooHeavyPlanes = 0;
    int m_calculations = 0;
    int m_aims = 0;
};

} // namespace quorix::Simulator

#endif
