#ifndef UNITSIM_BALANCINGFAULT_H
#define UNITSIM_BALANCINGFAULT_H

#include <QString>
#include <QStringList>

namespace quorix::Simulator {

// Named faults of a simulated balancing unit; they combine as bits.
enum class BalancingFault : unsigned {
    None = 0,
    SenderFault = 1u << 0,           // head status 1, no sender state or positions, no movement
    SensorFailure = 1u << 1,         // plane 2's unbalance sensor fails
    UnstableSpeed = 1u << 2,         // +-8 % speed jitter, runs end in an error
    WeightsTooLight = 1u << 3,       // the rotor unbalance exceeds the head's capacity
    OutOfRange = 1u << 4,            // reported records carry numbers outside their ranges
    RefuseParameters = 1u << 5,      // set and module-parameters commands get error answers
    StaleModuleIndication = 1u << 6, // a new connection first gets an unsolicited module-state indication
};

using BalancingFaults = unsigned;

inline BalancingFaults operator|(BalancingFaults faults, BalancingFault fault) {
    return faults | unsigned(fault);
}
inline bool hasFault(BalancingFaults faults, BalancingFault fault) {
    return (faults & unsigned(fault)) != 0;
}

// "sender-fault", "sensor-failure", ...
QStringList balancingFaultNames();
// False (and fault unchanged) for an unknown name.
bool balancingFaultFromName(const QString& name, BalancingFault* fault);
// The names of the set faults, comma-separated; "none" without any.
QString balancingFaultsToString(BalancingFaults faults);

} // namespace quorix::Simulator

#endif
