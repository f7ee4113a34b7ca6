#ifndef UNITSIM_BALANCINGHEADMODEL_H
#define UNITSIM_BALANCINGHEADMODEL_H

#include <array>
#include <complex>

namespace quorix::Simulator {

// The balancing head: per plane two weights of one capacity, each turned by a motor. Their compensation
// is C = m * (e^(i theta1) + e^(i theta2)); at the neutral positions 0 and 180 degrees it is zero.
class BalancingHeadModel {
public:
    using Vector = std::complex<double>;
    static constexpr int PLANES = 2;
    static constexpr int MOTORS = 2;
    static constexpr double DEGREES_PER_SECOND = 90;
    static constexpr double NEUTRAL_MOTOR1 = 0;
    static constexpr double NEUTRAL_MOTOR2 = 180;
    // Motor directions as the sender state reports them.
    enum Direction { STOPPED = 0, INCREASING = 1, DECREASING = 2 };

    explicit BalancingHeadModel(double capacity = 500);

    double capacity() const { return m_capacity; }
    Vector compensation(int plane) const;
    std::array<Vector, PLANES> compensations() const { return {compensation(0), compensation(1)}; }

    // Degrees in [0, 360) and hundredths of a degree in 0..35999.
    double angle(int plane, int motor) const { return motorAt(plane, motor).angle; }
    int position(int plane, int motor) const;
    int direction(int plane, int motor) const { return motorAt(plane, motor).direction; }
    bool isMoving(int plane) const;
    double target(int plane, int motor) const { return motorAt(plane, motor).target; }

    // Turns the motor to the angle (degrees): INCREASING or DECREASING forces the way, else the shorter
    // one. Ignored while frozen.
    void moveTo(int plane, int motor, double angle, int direction = STOPPED);
    void returnToNeutral(int plane);
    void stop(int plane);
    // A frozen head neither starts nor moves its motors.
    void setFrozen(bool frozen) { m_frozen = frozen; }
    bool isFrozen() const { return m_frozen; }

    void step(double seconds);

private:
    struct Motor {
        double angle = 0;
        double target = 0;
        // Degrees still to turn in the motor's direction.
        double remaining = 0;
        int direction = STOPPED;
    };
    Motor& motorAt(int plane, int motor) { return m_motors[size_t(plane)][size_t(motor)]; }
    const Motor& motorAt(int plane, int motor) const { return m_motors[size_t(plane)][size_t(motor)]; }

    double m_capacity;
    std::array<std::array<Motor, MOTORS>, PLANES> m_motors;
    bool m_frozen = false;
};

} // namespace quorix::Simulator

#endif
