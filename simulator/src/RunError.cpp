/*
 * Maps the six run errors to and from their text names through one table. markRunError records an
 * error in the auto-balancing finalize-reason statistics by setting the flag that matches the
 * error and the plane.
 */
#include "unitsim/RunError.h"

#include "unitsim/FaultNames.h"

#include <auto_balancing/FinalizeReasonStat.h>

namespace quorix::Simulator {

namespace {

// Both name functions read this one table, so each RunError needs exactly one entry here to be
// named or parsed.
constexpr FaultName<RunError> RUN_ERROR_NAMES[] = {
    {RunError::SensorFailure, "sensor-failure"},     {RunError::SpeedFailure, "speed-failure"},
    {RunError::HeadFailure, "head-failure"},         {RunError::StrategyFailure, "strategy-failure"},
    {RunError::SensorOverdrive, "sensor-overdrive"}, {RunError::OutOfLock, "out-of-lock"},
};

} // namespace

QStringList runErrorNames() {
    return faultNamesOf(RUN_ERROR_NAMES);
}

bool runErrorFromName(const QString& name, RunError* error) {
    return faultFromName(RUN_ERROR_NAMES, name, error);
}

// Each call sets one flag to 1 and clears none, so several errors can be marked on the same
// reason.
void markRunError(RunError error, int plane, auto_balancing::FinalizeReasonStat& reason) {
    // Plane 0 sets the plane-1 flag; any other plane number, not only 1, sets the plane-2 flag.
    const bool first = plane == 0;
    switch (error) {
    case RunError::SensorFailure:
        first ? reason.setUnbalanceSensorFailurePlane1(1) : reason.setUnbalanceSensorFailurePlane2(1);
        break;
    case RunError::SpeedFailure:
        first ? reason.setRotationSpeedFailurePlane1(1) : reason.setRotationSpeedFailurePlane2(1);
        break;
    case RunError::HeadFailure:
        first ? reason.setBalancingHeadFailurePlane1(1) : reason.setBalancingHeadFailurePlane2(1);
        break;
    case RunError::StrategyFailure:
        first ? reason.setBalancingStrategyFailurePlane1(1) : reason.setBalancingStrategyFailurePlane2(1);
        break;
    case RunError::SensorOverdrive:
        first ? reason.setErrorSensorOverdrivePlane1(1) : reason.setErrorSensorOverdrivePlane2(1);
        break;
    case RunError::OutOfLock:
        first ? reason.setErrorOutOfLockPlane1(1) : reason.setErrorOutOfLockPlane2(1);
        break;
    }
}

} // namespace quorix::Simulator
