/*
 * Declares the sub-parameters that ModuleState's choice carries for automatic balancing: two
 * boolean flags, both false by default. QX_RECORD builds the record's members from the field list.
 */
#ifndef COMMON_TYPES_BALANCING_AUTOMATICBALANCINGPARAMETERS_H
#define COMMON_TYPES_BALANCING_AUTOMATICBALANCINGPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_AUTOMATIC_BALANCING_PARAMETERS_FIELDS(F)                                                          \
    F(VALUE, bool, startFlag, StartFlag, false)                                                              \
    F(VALUE, bool, clearMatrixCacheFlag, ClearMatrixCacheFlag, false)

// Sub-parameters of automatic balancing.
class TYPES_EXPORT AutomaticBalancingParameters {
    QX_RECORD(AutomaticBalancingParameters, QX_AUTOMATIC_BALANCING_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
