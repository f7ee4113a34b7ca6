#ifndef COMMON_TYPES_BALANCING_TWOPLANEDETERMINISTIC_H
#define COMMON_TYPES_BALANCING_TWOPLANEDETERMINISTIC_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/DeterministicFields.h"
#include "common_types/balancing/TwoPlaneMinimizationParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_TWO_PLANE_DETERMINISTIC_FIELDS(F) QX_DETERMINISTIC_FIELDS(F, TwoPlaneMinimizationParameters)

// Deterministic strategy for both planes; minimization parameters when it may switch to minimization.
class TYPES_EXPORT TwoPlaneDeterministic {
    QX_RECORD(TwoPlaneDeterministic, QX_TWO_PLANE_DETERMINISTIC_FIELDS)
};

} // namespace common_types::balancing

#endif
