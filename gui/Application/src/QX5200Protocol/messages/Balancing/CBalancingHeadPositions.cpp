/*
 * Sets the plane only when it is assigned; otherwise returns false and leaves the record
 * unchanged.
 */
#include "QX5200Protocol/messages/Balancing/CBalancingHeadPositions.h"

namespace common_messages::balancing {

bool CBalancingHeadPositions::setPlane(const Plane& plane) {
    if (!plane.isAssigned())
        return false;
    m_impl->setPlane(plane.toTypes());
    return true;
}

} // namespace common_messages::balancing
