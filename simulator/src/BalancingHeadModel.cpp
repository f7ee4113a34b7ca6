/*
 * Simulates the motors of a balancing head. compensation() sums each plane's motor angles as unit
 * vectors scaled by the capacity. moveTo() only records a target, a direction and the degrees
 * left; step() then turns each moving motor at DEGREES_PER_SECOND until it lands on its target.
 * While frozen, moveTo() and step() do nothing, whereas stop() still halts motors where they are.
 */
#include "unitsim/BalancingHeadModel.h"

#include <cmath>

namespace quorix::Simulator {

namespace {

constexpr double PI = 3.14159265358979323846;

// fmod keeps the sign, so negatives are shifted once: -90 gives 270, and 725 gives 5.
double normalized(double degrees) {
    const double angle = std::fmod(degrees, 360);
    return angle < 0 ? angle + 360 : angle;
}

} // namespace

BalancingHeadModel::BalancingHeadModel(double capacity)
    : m_capacity(capacity) {
    for (int plane = 0; plane < PLANES; ++plane) {
        motorAt(plane, 0).angle = motorAt(plane, 0).target = NEUTRAL_MOTOR1;
        motorAt(plane, 1).angle = motorAt(plane, 1).target = NEUTRAL_MOTOR2;
    }
}

BalancingHeadModel::Vector BalancingHeadModel::compensation(int plane) const {
    Vector sum;
    for (int motor = 0; motor < MOTORS; ++motor)
        sum += std::polar(1.0, motorAt(plane, motor).angle * PI / 180);
    return m_capacity * sum;
}

int BalancingHeadModel::position(int plane, int motor) const {
    return int(std::lround(motorAt(plane, motor).angle * 100)) % 36000;
}

bool BalancingHeadModel::isMoving(int plane) const {
    return motorAt(plane, 0).direction != STOPPED || motorAt(plane, 1).direction != STOPPED;
}

void BalancingHeadModel::moveTo(int plane, int motor, double angle, int direction) {
    if (m_frozen)
        return;
    Motor& m = motorAt(plane, motor);
    m.target = normalized(angle);
    const double forward = normalized(m.target - m.angle);
    // Forced directions win; otherwise the shorter way, with an exact half turn going forward.
    // From 350 to 10 the forward distance is 20, so it turns up 20; from 10 to 350 it is 340, so
    // it turns down 20. STOPPED as direction also means the shorter way.
    if (direction == INCREASING || (direction != DECREASING && forward <= 180)) {
        m.remaining = forward;
        m.direction = INCREASING;
    } else {
        m.remaining = 360 - forward;
        m.direction = DECREASING;
    }
    // A motor already on its target stops rather than making a full turn, as a forced decrease
    // over zero distance would.
    if (m.remaining < 1e-9 || m.remaining > 360 - 1e-9) {
        m.remaining = 0;
        m.direction = STOPPED;
    }
}

void BalancingHeadModel::returnToNeutral(int plane) {
    moveTo(plane, 0, NEUTRAL_MOTOR1);
    moveTo(plane, 1, NEUTRAL_MOTOR2);
}

void BalancingHeadModel::stop(int plane) {
    for (Motor& motor : m_motors[size_t(plane)]) {
        motor.target = motor.angle;
        motor.remaining = 0;
        motor.direction = STOPPED;
    }
}

void BalancingHeadModel::step(double seconds) {
    if (m_frozen || seconds <= 0)
        return;
    for (auto& motors : m_motors) {
        for (Motor& motor : motors) {
            if (motor.direction == STOPPED)
                continue;
            // The cap keeps a motor from passing its target; the snap below removes rounding
            // drift.
            const double turn = std::min(motor.remaining, DEGREES_PER_SECOND * seconds);
            motor.angle = normalized(motor.angle + (motor.direction == INCREASING ? turn : -turn));
            motor.remaining -= turn;
            if (motor.remaining <= 0) {
                motor.angle = motor.target;
                motor.remaining = 0;
                motor.direction = STOPPED;
            }
        }
    }
}

} // namespace quorix::Simulator
