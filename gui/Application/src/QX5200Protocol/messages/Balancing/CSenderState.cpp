/*
 * Forwards each sender-state query to the wrapped record. A plane is written only when it is
 * assigned. A motor direction is read only for motors 0 and 1, and its raw number is mapped to the
 * local enum. Stop and moving are worked out from the raw direction numbers of both motors.
 */
#include "QX5200Protocol/messages/Balancing/CSenderState.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

namespace common_messages::balancing {

using quorix::Application::Enums;

bool CSenderState::setActivePlane(const Plane& plane) {
    if (!plane.isAssigned())
        return false;
    // The record takes the plane in its types form, so the application-level plane is converted
    // before it is stored.
    m_impl->setActivePlane(plane.toTypes());
    return true;
}

Enums::Direction CSenderState::getMotorDirection(int index) const {
    if (index != 0 && index != 1)
        return Enums::DIRECTION_INVALID;
    return qx::toLocalEnum(int(m_impl->getMotorDirection(size_t(index))), Enums::DIRECTION_INVALID);
}

bool CSenderState::isStop() const {
    // A raw direction of 0 counts as stopped. isStop and isMoving are not exclusive: with raw
    // directions 0 and 2, both are true.
    return m_impl->getMotorDirection(0) == 0 || m_impl->getMotorDirection(1) == 0;
}

bool CSenderState::isMoving() const {
    const auto turning = [](quint8 direction) { return direction == 1 || direction == 2; };
    return turning(m_impl->getMotorDirection(0)) || turning(m_impl->getMotorDirection(1));
}

} // namespace common_messages::balancing
