/*
 * Keeps one table pairing each BalancingFault with its text name and passes it to the generic
 * FaultNames helpers, so listing, parsing and formatting faults all follow this table.
 */
#include "unitsim/BalancingFault.h"

#include "unitsim/FaultNames.h"

namespace quorix::Simulator {

namespace {

// A fault missing here cannot be set from a profile or cleared by BalancingModel::clearFaults,
// which both walk these names.
constexpr FaultName<BalancingFault> FAULT_NAMES[] = {
    {BalancingFault::SenderFault, "sender-fault"},
    {BalancingFault::SensorFailure, "sensor-failure"},
    {BalancingFault::UnstableSpeed, "unstable-speed"},
    {BalancingFault::WeightsTooLight, "weights-too-light"},
    {BalancingFault::OutOfRange, "out-of-range"},
    {BalancingFault::RefuseParameters, "refuse-parameters"},
    {BalancingFault::StaleModuleIndication, "stale-module-indication"},
};

} // namespace

QStringList balancingFaultNames() {
    return faultNamesOf(FAULT_NAMES);
}

bool balancingFaultFromName(const QString& name, BalancingFault* fault) {
    return faultFromName(FAULT_NAMES, name, fault);
}

QString balancingFaultsToString(BalancingFaults faults) {
    return faultsToString(FAULT_NAMES, faults);
}

} // namespace quorix::Simulator
