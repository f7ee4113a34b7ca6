/*
 * Defines the two-plane minimization strategy wrapper. A copy gets the record through RecordHolder
 * and its parent from copyParent, and assignment replaces only the record. The macro lines define
 * the members that the header's matching macros declare.
 */
#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimization.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CTwoPlaneMinimization::CTwoPlaneMinimization(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneMinimization::CTwoPlaneMinimization(const CTwoPlaneMinimization& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CTwoPlaneMinimization& CTwoPlaneMinimization::operator=(const CTwoPlaneMinimization& other) {
    RecordHolder::operator=(other);
    return *this;
}

// Each line here must keep the same arguments as its declaring macro in the header, with the class
// name added first.
QX_DEFINE_STEP_INT_PROP(CTwoPlaneMinimization, maxBalancingTime, MaxBalancingTime, 10)
QX_DEFINE_STEP_INT_PROP(CTwoPlaneMinimization, switchingDifference, SwitchingDifference, 10)
QX_DEFINE_PART_PROP(CTwoPlaneMinimization, common_messages::balancing::CSinglePlaneMinimizationParameters,
                    minimizationParametersPlane1, MinimizationParametersPlane1, Plane1)
QX_DEFINE_PART_PROP(CTwoPlaneMinimization, common_messages::balancing::CSinglePlaneMinimizationParameters,
                    minimizationParametersPlane2, MinimizationParametersPlane2, Plane2)

} // namespace common_messages::balancing
