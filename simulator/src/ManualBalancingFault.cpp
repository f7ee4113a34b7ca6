#include "unitsim/ManualBalancingFault.h"

namespace quorix::Simulator {

namespace {

struct FaultName {
    ManualBalancingFault fault;
    const char* name;
};

constexpr FaultName FAULT_NAMES[] = {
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
    QStringList names;
    for (const FaultName& entry : FAULT_NAMES)
        names.append(QLatin1String(entry.name));
    return names;
}

bool manualBalancingFaultFromName(const QString& name, ManualBalancingFault* fault) {
    for (const FaultName& entry : FAULT_NAMES) {
        if (name == QLatin1String(entry.name)) {
            *fault = entry.fault;
            return true;
        }
    }
    return false;
}

QString manualBalancingFaultsToString(ManualBalancingFaults faults) {
    QStringList names;
    for (const FaultName& entry : FAULT_NAMES) {
        if (hasFault(faults, entry.fault))
            names.append(QLatin1String(entry.name));
    }
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(','));
}

} // namespace quorix::Simulator
