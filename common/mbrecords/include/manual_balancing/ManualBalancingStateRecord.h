#ifndef MANUAL_BALANCING_MANUALBALANCINGSTATERECORD_H
#define MANUAL_BALANCING_MANUALBALANCINGSTATERECORD_H

#include "common_types/RecordFields.h"
#include "manual_balancing/ManualBalancingState.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {

#define QX_MANUAL_BALANCING_STATE_RECORD_FIELDS(F) F(VALUE, ManualBalancingState, state, State, Idle)

// The state a unit reports; any number is carried.
class MBRECORDS_EXPORT ManualBalancingStateRecord {
    QX_RECORD(ManualBalancingStateRecord, QX_MANUAL_BALANCING_STATE_RECORD_FIELDS)
};

} // namespace manual_balancing

#endif
