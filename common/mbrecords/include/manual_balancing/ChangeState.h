#ifndef MANUAL_BALANCING_CHANGESTATE_H
#define MANUAL_BALANCING_CHANGESTATE_H

#include "common_types/RecordFields.h"
#include "manual_balancing/ManualBalancingStateEvent.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {

#define QX_CHANGE_STATE_FIELDS(F) F(VALUE, ManualBalancingStateEvent, event, Event, mbsevNextState)

// An event the PC asks the unit to process. log() writes "ChangeState: event=<n> (<name>)".
class MBRECORDS_EXPORT ChangeState {
    QX_RECORD(ChangeState, QX_CHANGE_STATE_FIELDS)
};

} // namespace manual_balancing

#endif
