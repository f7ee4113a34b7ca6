#ifndef COMMON_TYPES_BALANCING_SINGLEPLANEDETERMINISTIC_H
#define COMMON_TYPES_BALANCING_SINGLEPLANEDETERMINISTIC_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/DeterministicFields.h"
#include "common_types/balancing/SinglePlaneMinimizationParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_SINGLE_PLANE_DETERMINISTIC_FIELDS(F) QX_DETERMINISTIC_FIELDS(F, SinglePlaneMinimizationParameters)

// Deterministic strategy for one plane; minimization parameters when it may switch to minimization.
class TYPES_EXPORT SinglePlaneDeterministic {
    QX_RECORD(SinglePlaneDeterministic, QX_SINGLE_PLANE_DETERMINISTIC_FIELDS)
};

} // namespace common_types::balancing

#endif
