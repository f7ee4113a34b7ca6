#ifndef MANUAL_BALANCING_WEIGHTPOSITIONSFROMLASTCYCLE_H
#define MANUAL_BALANCING_WEIGHTPOSITIONSFROMLASTCYCLE_H

#include "manual_balancing/Settings.h"
#include "manual_balancing/WeightPositions.h"

namespace manual_balancing {

#define QX_WEIGHT_POSITIONS_FROM_LAST_CYCLE_FIELDS(F)                                                        \
    F(RECORD, WeightPositions, positions, Positions)                                                         \
    F(RECORD, Settings, settings, Settings)

// The positions the last cycle ended with and the settings it used.
class MBRECORDS_EXPORT WeightPositionsFromLastCycle {
    QX_RECORD(WeightPositionsFromLastCycle, QX_WEIGHT_POSITIONS_FROM_LAST_CYCLE_FIELDS)
};

} // namespace manual_balancing

#endif
