/*
 * Declares one balancing parameter set: its number and name, the mode and strategy that pick the
 * algorithm, and optional strategy and sensor sub-records. The record is built with rules, and it
 * derives from LocalChangeMarker. The constants name the mode and strategy values.
 */
#ifndef COMMON_TYPES_BALANCING_SET_H
#define COMMON_TYPES_BALANCING_SET_H

#include "common_types/LocalChangeMarker.h"
#include "common_types/RecordFields.h"
#include "common_types/balancing/SinglePlaneDeterministic.h"
#include "common_types/balancing/SinglePlaneMinimization.h"
#include "common_types/balancing/SpeedSensor.h"
#include "common_types/balancing/TwoPlaneDeterministic.h"
#include "common_types/balancing/TwoPlaneMinimization.h"
#include "common_types/balancing/UnbalanceSensor.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// setNumber ranges over 1..255, the same range StoredSets holds for stored set numbers. The name
// allows a length of 0 to 20. There are four optional strategy records, of which mode and strategy
// select one. The speed sensor and both unbalance sensors are optional as well.
#define QX_SET_FIELDS(F)                                                                                     \
    F(NUMBER, uint16_t, setNumber, SetNumber, 1, 255, 1)                                                     \
    F(TEXT, setName, SetName, 0, 20)                                                                         \
    F(NUMBER, uint8_t, balancingMode, BalancingMode, 0, 1, 0)                                                \
    F(NUMBER, uint8_t, independentPlanesMode, IndependentPlanesMode, 0, 2, 0)                                \
    F(NUMBER, uint8_t, balancingStrategy, BalancingStrategy, 0, 1, 0)                                        \
    F(OPTIONAL, TwoPlaneDeterministic, twoPlaneDeterministic, TwoPlaneDeterministic)                         \
    F(OPTIONAL, SinglePlaneDeterministic, singlePlaneDeterministic, SinglePlaneDeterministic)                \
    F(OPTIONAL, TwoPlaneMinimization, twoPlaneMinimization, TwoPlaneMinimization)                            \
    F(OPTIONAL, SinglePlaneMinimization, singlePlaneMinimization, SinglePlaneMinimization)                   \
    F(OPTIONAL, SpeedSensor, rotationSpeedSensor, RotationSpeedSensor)                                       \
    F(OPTIONAL, UnbalanceSensor, unbalanceSensor1, UnbalanceSensor1)                                         \
    F(OPTIONAL, UnbalanceSensor, unbalanceSensor2, UnbalanceSensor2)

// A balancing parameter set. Mode 0 balances both planes dependently, 1 independently (then the planes
// mode names them); strategy 0 is deterministic, 1 minimization. A valid set carries the strategy
// sub-record its mode and strategy select.
class TYPES_EXPORT Set : public LocalChangeMarker {
    // The rules bind the selected strategy record to balancingMode and balancingStrategy beyond
    // the per-field ranges.
    QX_RECORD_WITH_RULES(Set, QX_SET_FIELDS)

    static constexpr uint8_t MODE_TWO_PLANE_DEPENDENT = 0;
    // Mode and strategy each range over 0..1, so these four constants cover every value of both
    // fields.
    static constexpr uint8_t MODE_TWO_PLANE_INDEPENDENT = 1;
    static constexpr uint8_t STRATEGY_DETERMINISTIC = 0;
    static constexpr uint8_t STRATEGY_MINIMIZATION = 1;
};

} // namespace common_types::balancing

#endif
