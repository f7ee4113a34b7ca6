#include "unitsim/BalancingFault.h"

namespace quorix::Simulator {

namespace {

struct FaultName {
    BalancingFault fault;
    const char* name;
};

constexpr FaultName FAULT_NAMES[] = {
    {BalancingFault::SenderFault, "sender-fault"},
    {BalancingFault::SensorFailure, "sensor-failure"},
    {BalancingFault::UnstableSpeed, "unstable-speed"},
    {BalancingFault::WeightsTooLight, "weights-too-light"},
    {BalancingFault::OutOfRange, "out-of-range"},
    {BalancingFault::RefuseParameters, "refuse-parameters"},
};

} // namespace

QStringList balancingFaultNames() {
    QStringList names;
    for (const FaultName& entry : FAULT_NAMES)
        names.append(QLatin1String(entry.name));
    return names;
}

bool balancingFaultFromName(const QString& name, BalancingFault* fault) {
    for (const FaultName& entry : FAULT_NAMES) {
        if (name == QLatin1String(entry.name)) {
            *fault = entry.fault;
            return true;
        }
    }
    return false;
}

QString balancingFaultsToString(BalancingFaults faults) {
    QStringList names;
    for (const FaultName& entry : FAULT_NAMES) {
        if (hasFault(faults, entry.fault))
            names.append(QLatin1String(entry.name));
    }
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(','));
}

} // namespace quorix::Simulator
