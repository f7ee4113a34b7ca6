/*
 * Gathers the last automatic balancing run into one record: the strategy, nested settings,
 * finalize-reason and in-process records, the rotation speed, and per plane the start and final
 * unbalance, the start and final angle-sensor positions and the compensating weight, plus two
 * clock readings. The nested records start with their own markers, while the flat numbers start at
 * 0 or -1. The strategy number is meant to be read against the Strategy enumeration declared in
 * the class.
 */
#ifndef COMMON_TYPES_AUTO_BALANCING_STRATEGYSTAT_H
#define COMMON_TYPES_AUTO_BALANCING_STRATEGYSTAT_H

#include "auto_balancing/AngleSensorPositionsStat.h"
#include "auto_balancing/CompensatoryWeightStat.h"
#include "auto_balancing/FinalizeReasonStat.h"
#include "auto_balancing/InProcessStat.h"
#include "auto_balancing/SettingsStat.h"
#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace auto_balancing {

// Unlike most fields, strategy and rotationSpeed start at 0 rather than -1, so a new record reads
// as strategy NONE. The four unbalance values use -1 as their unknown marker.
// AngleSensorPositionsStat is nested four times: start and final, for each plane.
#define QX_STRATEGY_STAT_FIELDS(F)                                                                           \
    F(NUMBER, int32_t, strategy, Strategy, INT32_MIN, INT32_MAX, 0)                                          \
    F(RECORD, SettingsStat, settings, Settings)                                                              \
    F(RECORD, FinalizeReasonStat, finalizeReason, FinalizeReason)                                            \
    F(RECORD, InProcessStat, inProcess, InProcess)                                                           \
    F(NUMBER, int32_t, rotationSpeed, RotationSpeed, INT32_MIN, INT32_MAX, 0)                                \
    F(NUMBER, int32_t, startUnbalanceAbsoluteValuePlane1, StartUnbalanceAbsoluteValuePlane1, INT32_MIN,      \
      INT32_MAX, -1)                                                                                         \
    F(NUMBER, int32_t, startUnbalanceAbsoluteValuePlane2, StartUnbalanceAbsoluteValuePlane2, INT32_MIN,      \
      INT32_MAX, -1)                                                                                         \
    F(NUMBER, int32_t, finalUnbalanceAbsoluteValuePlane1, FinalUnbalanceAbsoluteValuePlane1, INT32_MIN,      \
      INT32_MAX, -1)                                                                                         \
    F(NUMBER, int32_t, finalUnbalanceAbsoluteValuePlane2, FinalUnbalanceAbsoluteValuePlane2, INT32_MIN,      \
      INT32_MAX, -1)                                                                                         \
    F(RECORD, AngleSensorPositionsStat, startPositionsAngleSensorPlane1, StartPositionsAngleSensorPlane1)    \
    F(RECORD, AngleSensorPositionsStat, startPositionsAngleSensorPlane2, StartPositionsAngleSensorPlane2)    \
    F(RECORD, AngleSensorPositionsStat, finalPositionsAngleSensorPlane1, FinalPositionsAngleSensorPlane1)    \
    F(RECORD, AngleSensorPositionsStat, finalPositionsAngleSensorPlane2, FinalPositionsAngleSensorPlane2)    \
    F(RECORD, CompensatoryWeightStat, compensatoryWeightPlane1, CompensatoryWeightPlane1)                    \
    F(RECORD, CompensatoryWeightStat, compensatoryWeightPlane2, CompensatoryWeightPlane2)                    \
    F(NUMBER, uint32_t, timestamp1, Timestamp1, 0, UINT32_MAX, 0)                                            \
    F(NUMBER, uint32_t, timestamp2, Timestamp2, 0, UINT32_MAX, 0)

// Statistics of the last automatic balancing run. The two time stamps are the unit's clock in seconds;
// second minus first is the age of the statistics.
class MBRECORDS_EXPORT StrategyStat {
    // For example, timestamp1 = 1000 and timestamp2 = 1600 give an age of 600 seconds, and a new
    // record, with both at 0, gives 0. The strategy field is a plain int32_t, not a Strategy, so
    // numbers other than 0..2 are kept as they are. The enumeration shares that underlying type so
    // the two compare directly.
    QX_RECORD(StrategyStat, QX_STRATEGY_STAT_FIELDS)

    enum Strategy : int32_t { NONE = 0, DETERMINISTIC = 1, MINIMIZATION = 2 };
};

} // namespace auto_balancing

#endif
