#ifndef UNITSIM_BALANCINGFOLLOWER_H
#define UNITSIM_BALANCINGFOLLOWER_H

namespace quorix::Simulator {

// A function that runs on the balancing function's physics and module state (manual balancing).
class BalancingFollower {
public:
    virtual ~BalancingFollower() = default;

    // After each physics step of seconds.
    virtual void afterStep(double seconds) = 0;
    virtual bool needsTicks() const = 0;
    // The module state has become manual balancing.
    virtual void manualBalancingEntered() = 0;
    // Null when the module state may leave manual balancing, else why not.
    virtual const char* leaveRefusal() const = 0;
};

} // namespace quorix::Simulator

#endif
