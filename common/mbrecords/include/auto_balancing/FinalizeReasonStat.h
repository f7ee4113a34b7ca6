/*
 * Records why an automatic balancing run ended: one threshold flag, two run-wide numbers and six
 * plane-1/plane-2 pairs. Each number starts at -1, so a value the unit never reported stays
 * distinct from a reported 0. StrategyStat embeds this record as its finalizeReason field.
 */
#ifndef COMMON_TYPES_AUTO_BALANCING_FINALIZEREASONSTAT_H
#define COMMON_TYPES_AUTO_BALANCING_FINALIZEREASONSTAT_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace auto_balancing {

// The entries are 32, 16 and 8 bits wide, and each one's bounds are its own type's limits, so the
// -1 default fits every width. Changing an entry's type means changing its INTn_MIN/INTn_MAX pair
// with it. turnOffThresholdReached is the only entry with no unknown marker: it starts false.
#define QX_FINALIZE_REASON_STAT_FIELDS(F)                                                                    \
    F(VALUE, bool, turnOffThresholdReached, TurnOffThresholdReached, false)                                  \
    F(NUMBER, int32_t, externalTermination, ExternalTermination, INT32_MIN, INT32_MAX, -1)                   \
    F(NUMBER, int32_t, terminationFromBalancingStrategy, TerminationFromBalancingStrategy, INT32_MIN,        \
      INT32_MAX, -1)                                                                                         \
    F(NUMBER, int16_t, unbalanceSensorFailurePlane1, UnbalanceSensorFailurePlane1, INT16_MIN, INT16_MAX, -1) \
    F(NUMBER, int16_t, unbalanceSensorFailurePlane2, UnbalanceSensorFailurePlane2, INT16_MIN, INT16_MAX, -1) \
    F(NUMBER, int16_t, rotationSpeedFailurePlane1, RotationSpeedFailurePlane1, INT16_MIN, INT16_MAX, -1)     \
    F(NUMBER, int16_t, rotationSpeedFailurePlane2, RotationSpeedFailurePlane2, INT16_MIN, INT16_MAX, -1)     \
    F(NUMBER, int16_t, balancingHeadFailurePlane1, BalancingHeadFailurePlane1, INT16_MIN, INT16_MAX, -1)     \
    F(NUMBER, int16_t, balancingHeadFailurePlane2, BalancingHeadFailurePlane2, INT16_MIN, INT16_MAX, -1)     \
    F(NUMBER, int16_t, balancingStrategyFailurePlane1, BalancingStrategyFailurePlane1, INT16_MIN, INT16_MAX, \
      -1)                                                                                                    \
    F(NUMBER, int16_t, balancingStrategyFailurePlane2, BalancingStrategyFailurePlane2, INT16_MIN, INT16_MAX, \
      -1)                                                                                                    \
    F(NUMBER, int8_t, errorSensorOverdrivePlane1, ErrorSensorOverdrivePlane1, INT8_MIN, INT8_MAX, -1)        \
    F(NUMBER, int8_t, errorSensorOverdrivePlane2, ErrorSensorOverdrivePlane2, INT8_MIN, INT8_MAX, -1)        \
    F(NUMBER, int8_t, errorOutOfLockPlane1, ErrorOutOfLockPlane1, INT8_MIN, INT8_MAX, -1)                    \
    F(NUMBER, int8_t, errorOutOfLockPlane2, ErrorOutOfLockPlane2, INT8_MIN, INT8_MAX, -1)

// Why a balancing run ended; -1 where unused.
class MBRECORDS_EXPORT FinalizeReasonStat {
    // Plane entries are always listed as Plane1 then Plane2, so a new per-plane value should be
    // added as such a pair.
    QX_RECORD(FinalizeReasonStat, QX_FINALIZE_REASON_STAT_FIELDS)
};

} // namespace auto_balancing

#endif
