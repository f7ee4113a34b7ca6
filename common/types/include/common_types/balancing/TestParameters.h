#ifndef COMMON_TYPES_BALANCING_TESTPARAMETERS_H
#define COMMON_TYPES_BALANCING_TESTPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_TEST_PARAMETERS_FIELDS(F)

// Sub-parameters of the test state: none.
class TYPES_EXPORT TestParameters {
    QX_RECORD(TestParameters, QX_TEST_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
