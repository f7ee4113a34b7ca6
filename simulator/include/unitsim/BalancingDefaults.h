#ifndef UNITSIM_BALANCINGDEFAULTS_H
#define UNITSIM_BALANCINGDEFAULTS_H

#include <common_types/balancing/BalancingAdditionalIdentificationData.h>
#include <common_types/balancing/ModuleParameters.h>
#include <common_types/balancing/Set.h>

#include <QtGlobal>

#include <array>

namespace quorix::Simulator {

// What a simulated balancing unit holds when it starts.
class BalancingDefaults {
public:
    static constexpr int SET_COUNT = 4;

    // Four valid sets with distinct names and limits. Set 1's limit 1 lies above the default unbalance
    // of both planes, set 2's below it; set 3 balances plane 1 alone, set 4 minimizes.
    static std::array<common_types::balancing::Set, SET_COUNT> sets();
    // Data rates in messages per second from the interval of the periodic datagrams (1 to 50).
    static common_types::balancing::ModuleParameters moduleParameters(int dataIntervalMs, int planes);
    // Plane 2 unavailable on a one-plane unit; plane 1's serial number holds a Latin-1 byte above 0x7F.
    static common_types::balancing::BalancingAdditionalIdentificationData
    additionalIdentification(quint32 unitId, int planes);
    // A rate (messages per second) for an interval, within the module parameters' range.
    static quint8 dataRateFor(int intervalMs);
};

} // namespace quorix::Simulator

#endif
