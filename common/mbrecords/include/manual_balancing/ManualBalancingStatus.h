/*
 * Carries the manual-balancing status a unit reports: measurement and speed validity, out-of-lock,
 * per-plane too-light warnings, target reached, the active plane and target speed, and two
 * permissions for re-balancing and for reusing the last cycle's positions. All flags start false
 * and both numbers start at 0. hasErrors condenses the warning flags into one answer.
 */
#ifndef MANUAL_BALANCING_MANUALBALANCINGSTATUS_H
#define MANUAL_BALANCING_MANUALBALANCINGSTATUS_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {

// activePlane and targetRotationSpeed are VALUE entries with no bounds, so any number the unit
// sends is kept. A new record's activePlane of 0 reads as plane 1.
#define QX_MANUAL_BALANCING_STATUS_FIELDS(F)                                                                 \
    F(VALUE, bool, unbalanceMeasurementValid, UnbalanceMeasurementValid, false)                              \
    F(VALUE, bool, outOfLockActive, OutOfLockActive, false)                                                  \
    F(VALUE, bool, rotationSpeedValid, RotationSpeedValid, false)                                            \
    F(VALUE, bool, plane1TestUnbalanceTooLight, Plane1TestUnbalanceTooLight, false)                          \
    F(VALUE, bool, plane2TestUnbalanceTooLight, Plane2TestUnbalanceTooLight, false)                          \
    F(VALUE, bool, plane1WeightsTooLight, Plane1WeightsTooLight, false)                                      \
    F(VALUE, bool, plane2WeightsTooLight, Plane2WeightsTooLight, false)                                      \
    F(VALUE, bool, targetUnbalanceReached, TargetUnbalanceReached, false)                                    \
    F(VALUE, int32_t, activePlane, ActivePlane, 0)                                                           \
    F(VALUE, int32_t, targetRotationSpeed, TargetRotationSpeed, 0)                                           \
    F(VALUE, bool, canReBalance, CanReBalance, false)                                                        \
    F(VALUE, bool, canApplyPositionsFromLastCycle, CanApplyPositionsFromLastCycle, false)

// The unit's manual-balancing flags; activePlane 0 is plane 1, 1 plane 2.
class MBRECORDS_EXPORT ManualBalancingStatus {
    QX_RECORD(ManualBalancingStatus, QX_MANUAL_BALANCING_STATUS_FIELDS)

    // Out of lock, or a test unbalance or weights too light on either plane.
    bool hasErrors() const;
};

} // namespace manual_balancing

#endif
