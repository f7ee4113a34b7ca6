/*
 * Maps each manual balancing fault to a fixed text name, so the faults can be listed, looked up by
 * name and printed as a set, all three through the one table below.
 */
#include "unitsim/ManualBalancingFault.h"

#include "unitsim/FaultNames.h"

namespace quorix::Simulator {

namespace {

// The names come back in this table's order, and the model's constructor and clearFaults walk that
// list to apply or clear every fault.
constexpr FaultName<ManualBalancingFault> FAULT_NAMES[] = {
    {ManualBalancingFault::RefuseEvents, "refuse-events"},
    {ManualBalancingFault::OutOfLock, "out-of-lock"},
    {ManualBalancingFault::TestWeightTooLight, "test-weight-too-light"},
    {ManualBalancingFault::WeightsTooLight, "weights-too-light"},
    {ManualBalancingFault::MissingList, "missing-list"},
    {ManualBalancingFault::BadIds, "bad-ids"},
    {ManualBalancingFault::RefuseStorage, "refuse-storage"},
};

} // namespace

QStringList manualBalancingFaultNames() {
    return faultNamesOf(FAULT_NAMES);
}

bool manualBalancingFaultFromName(const QString& name, ManualBalancingFault* fault) {
    return faultFromName(FAULT_NAMES, name, fault);
}

QString manualBalancingFaultsToString(ManualBalancingFaults faults) {
    return faultsToString(FAULT_NAMES, faults);
}

} // namespace quorix::Simulator
