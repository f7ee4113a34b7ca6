#ifndef COMMON_TYPES_MONITORING_SWITCHACTIVEMONITORINGSET_H
#define COMMON_TYPES_MONITORING_SWITCHACTIVEMONITORINGSET_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/TModuleAssignment.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

#define QX_SWITCH_ACTIVE_MONITORING_SET_FIELDS(F)                                                            \
    F(NUMBER, uint8_t, activeSetNumber, ActiveSetNumber, 1, 255, 1)                                          \
    F(NUMBER, uint8_t, assignedModule, AssignedModule, MODULE_1, MODULE_2, MODULE_1)

// The number of the stored set to make active, and the module (TModuleAssignment) it is for.
class TYPES_EXPORT SwitchActiveMonitoringSet {
    QX_RECORD(SwitchActiveMonitoringSet, QX_SWITCH_ACTIVE_MONITORING_SET_FIELDS)
};

} // namespace common_types::monitoring

#endif
