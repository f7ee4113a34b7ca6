/*
 * Wraps a signed 32-bit rpm value that defaults to 0 and compares exactly.
 */
#ifndef MANUAL_BALANCING_BALANCING_ROTATIONSPEED_H
#define MANUAL_BALANCING_BALANCING_ROTATIONSPEED_H

#include <cstdint>

namespace manual_balancing {
namespace balancing {

// A rotation speed in rpm.
class RotationSpeed {
public:
    RotationSpeed() = default;
    explicit RotationSpeed(int32_t speed)
        : m_speed(speed) {}

    int32_t getSpeed() const { return m_speed; }
    // No range check is made, so a negative speed is kept as given.
    void setSpeed(int32_t speed) { m_speed = speed; }

    bool operator==(const RotationSpeed& other) const { return m_speed == other.m_speed; }
    bool operator!=(const RotationSpeed& other) const { return !(*this == other); }

private:
    int32_t m_speed = 0;
};

} // namespace balancing

using balancing::RotationSpeed;

} // namespace manual_balancing

#endif
