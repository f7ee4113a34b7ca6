#ifndef UNITSIM_MANUALBALANCINGFAULT_H
#define UNITSIM_MANUALBALANCINGFAULT_H

#include <QString>
#include <QStringList>

namespace quorix::Simulator {

// Named faults of a unit's manual balancing; they combine as bits.
enum class ManualBalancingFault : unsigned {
    None = 0,
    RefuseEvents = 1u << 0,       // state changes get error answers
    OutOfLock = 1u << 1,          // the next run-up or measurement ends in the error state
    TestWeightTooLight = 1u << 2, // the next test weights have no effect
    WeightsTooLight = 1u << 3,    // plane 1's unbalance is three times what its weights reach
    MissingList = 1u << 4,        // slot 3's plane-1 screw list is one the unit does not have
    BadIds = 1u << 5,             // the next switch is indicated with ids outside their ranges
    RefuseStorage = 1u << 6,      // settings and list commands get error answers
};

using ManualBalancingFaults = unsigned;

inline ManualBalancingFaults operator|(ManualBalancingFaults faults, ManualBalancingFault fault) {
    return faults | unsigned(fault);
}
inline bool hasFault(ManualBalancingFaults faults, ManualBalancingFault fault) {
    return (faults & unsigned(fault)) != 0;
}

// "refuse-events", "out-of-lock", ...
QStringList manualBalancingFaultNames();
// False (and fault unchanged) for an unknown name.
bool manualBalancingFaultFromName(const QString& name, ManualBalancingFault* fault);
// The names of the set faults, comma-separated; "none" without any.
QString manualBalancingFaultsToString(ManualBalancingFaults faults);

} // namespace quorix::Simulator

#endif
