/*
 * Builds the configuration a simulated balancing unit starts from. sets() turns each row of
 * SET_SHAPES into a Set numbered from 1, with the strategy record its mode and strategy select, a
 * rotation speed sensor and two unbalance sensors carrying the row's limits. moduleParameters()
 * and additionalIdentification() add plane-2 parts only for more than one plane, and dataRateFor()
 * converts the data interval into the rate the parameters carry.
 */
#include "unitsim/BalancingDefaults.h"

#include <algorithm>
#include <cmath>

namespace quorix::Simulator {

namespace {

using common_types::balancing::Set;
using common_types::balancing::UnbalanceSensor;

struct SetShape {
    const char* name;
    quint8 mode;
    quint8 planesMode;
    quint8 strategy;
    quint16 limit1;
    quint16 limit2;
    quint16 maxBalancingTime;
};

// Limits in 0.01 um; the default unbalance is 400 on plane 1 and 240 on plane 2.
constexpr SetShape SET_SHAPES[BalancingDefaults::SET_COUNT] = {
    {"Standard", Set::MODE_TWO_PLANE_DEPENDENT, 2, Set::STRATEGY_DETERMINISTIC, 500, 900, 120},
    {"Fine finish", Set::MODE_TWO_PLANE_DEPENDENT, 2, Set::STRATEGY_DETERMINISTIC, 200, 600, 180},
    {"Roughing plane 1", Set::MODE_TWO_PLANE_INDEPENDENT, 0, Set::STRATEGY_DETERMINISTIC, 800, 1200, 60},
    {"Minimization", Set::MODE_TWO_PLANE_DEPENDENT, 2, Set::STRATEGY_MINIMIZATION, 450, 700, 240},
};

UnbalanceSensor sensorWithLimits(quint16 limit1, quint16 limit2) {
    UnbalanceSensor sensor;
    sensor.setLimit1(limit1);
    sensor.setLimit2(limit2);
    return sensor;
}

// Reads the mode and strategy already stored in the set, so it must run after those setters. Any
// mode but two-plane dependent counts as single-plane and any strategy but deterministic as
// minimization; the roughing row thus gets a single-plane deterministic record with maximum 60.
void addStrategy(Set& set, quint16 maxBalancingTime) {
    const bool dependent = set.getBalancingMode() == Set::MODE_TWO_PLANE_DEPENDENT;
    if (set.getBalancingStrategy() == Set::STRATEGY_DETERMINISTIC) {
        if (dependent)
            set.addTwoPlaneDeterministic()->setMaxBalancingTime(maxBalancingTime);
        else
            set.addSinglePlaneDeterministic()->setMaxBalancingTime(maxBalancingTime);
    } else if (dependent) {
        set.addTwoPlaneMinimization()->setMaxBalancingTime(maxBalancingTime);
    } else {
        set.addSinglePlaneMinimization()->setMaxBalancingTime(maxBalancingTime);
    }
}

} // namespace

// Row index i becomes set number i + 1; the second row, for example, becomes set 2 with limits 200
// and 600 on both sensors.
std::array<Set, BalancingDefaults::SET_COUNT> BalancingDefaults::sets() {
    std::array<Set, SET_COUNT> sets;
    for (int index = 0; index < SET_COUNT; ++index) {
        const SetShape& shape = SET_SHAPES[index];
        Set& set = sets[size_t(index)];
        set.setSetNumber(quint16(index + 1));
        set.setSetName(shape.name);
        set.setBalancingMode(shape.mode);
        set.setIndependentPlanesMode(shape.planesMode);
        set.setBalancingStrategy(shape.strategy);
        addStrategy(set, shape.maxBalancingTime);
        set.addRotationSpeedSensor();
        set.setUnbalanceSensor1(sensorWithLimits(shape.limit1, shape.limit2));
        set.setUnbalanceSensor2(sensorWithLimits(shape.limit1, shape.limit2));
    }
    return sets;
}

// Diagnosis rate 0 leaves that stream switched off in BalancingModel; the other three streams
// share one rate.
common_types::balancing::ModuleParameters BalancingDefaults::moduleParameters(int dataIntervalMs,
                                                                              int planes) {
    common_types::balancing::ModuleParameters parameters;
    if (planes > 1)
        parameters.getChannelA()->addSensor2();
    const quint8 rate = dataRateFor(dataIntervalMs);
    parameters.setDatarateXY(rate);
    parameters.setDatarateUnbalance(rate);
    parameters.setDatarateRotationSpeed(rate);
    parameters.setDatarateDiagnosis(0);
    return parameters;
}

common_types::balancing::BalancingAdditionalIdentificationData
BalancingDefaults::additionalIdentification(quint32 unitId, int planes) {
    common_types::balancing::BalancingAdditionalIdentificationData data;
    // Keeps the five lowest decimal digits, unpadded: unit 1234567 gives "34567", unit 100042
    // gives "42".
    const std::string number = std::to_string(unitId % 100000);
    data.setPlane1InfoAvailable(true);
    data.setSoftwareVersionAbsolutePositionEncoder1(3);
    data.setSoftwareVersionAbsolutePositionEncoder2(3);
    data.setArticleNumberWBHeadPlane1("WBH-7710");
    // "\xC4" is a Latin-1 A with diaeresis
    data.setSerialNumberWBHeadPlane1("S\xC4" + number);
    data.setSoftwareVersionWBHeadPlane1(12);
    if (planes > 1) {
        data.setPlane2InfoAvailable(true);
        data.setSoftwareVersionAbsolutePositionEncoder3(3);
        data.setSoftwareVersionAbsolutePositionEncoder4(3);
        data.setArticleNumberWBHeadPlane2("WBH-7710");
        data.setSerialNumberWBHeadPlane2("S2-" + number);
        data.setSoftwareVersionWBHeadPlane2(12);
    }
    return data;
}

// Intervals below 1 ms, zero and negatives included, count as 1 ms; the rate is rounded and
// clamped to 1..50, so 40 ms gives 25, 15 ms gives 67 and thus 50, and 3000 ms gives 0 and thus 1.
quint8 BalancingDefaults::dataRateFor(int intervalMs) {
    const double rate = 1000.0 / std::max(intervalMs, 1);
    return quint8(std::clamp(std::lround(rate), 1L, 50L));
}

} // namespace quorix::Simulator
