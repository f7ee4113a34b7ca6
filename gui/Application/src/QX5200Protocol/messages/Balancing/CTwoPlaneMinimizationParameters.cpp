/*
 * Defines the wrapper for the minimization parameters of both planes. Copying and assignment
 * handle the record only. The macro lines define the switching-difference property and one
 * single-plane parameters part per plane.
 */
#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimizationParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CTwoPlaneMinimizationParameters::CTwoPlaneMinimizationParameters(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneMinimizationParameters::CTwoPlaneMinimizationParameters(const CTwoPlaneMinimizationParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CTwoPlaneMinimizationParameters&
CTwoPlaneMinimizationParameters::operator=(const CTwoPlaneMinimizationParameters& other) {
    // Only the record is assigned. This object's parent and its two lazy children are left as they
    // were.
    RecordHolder::operator=(other);
    return *this;
}

// Unlike CTwoPlaneMinimization, this class has no maximum balancing time; it has only the
// switching difference and the two plane parts.
QX_DEFINE_STEP_INT_PROP(CTwoPlaneMinimizationParameters, switchingDifference, SwitchingDifference, 10)
QX_DEFINE_PART_PROP(CTwoPlaneMinimizationParameters,
                    common_messages::balancing::CSinglePlaneMinimizationParameters,
                    minimizationParametersPlane1, MinimizationParametersPlane1, Plane1)
QX_DEFINE_PART_PROP(CTwoPlaneMinimizationParameters,
                    common_messages::balancing::CSinglePlaneMinimizationParameters,
                    minimizationParametersPlane2, MinimizationParametersPlane2, Plane2)

} // namespace common_messages::balancing
