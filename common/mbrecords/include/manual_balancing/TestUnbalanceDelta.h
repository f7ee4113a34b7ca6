/*
 * Declares one key/value pair of a test-unbalance delta list as a generated record of two unsigned
 * 32-bit numbers.
 */
#ifndef MANUAL_BALANCING_TESTUNBALANCEDELTA_H
#define MANUAL_BALANCING_TESTUNBALANCEDELTA_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {

// Both fields span the full uint32_t range and default to 0.
#define QX_TEST_UNBALANCE_DELTA_FIELDS(F)                                                                    \
    F(NUMBER, uint32_t, key, Key, 0, UINT32_MAX, 0)                                                          \
    F(NUMBER, uint32_t, value, Value, 0, UINT32_MAX, 0)

// One entry of a test-unbalance delta list.
class MBRECORDS_EXPORT TestUnbalanceDelta {
    QX_RECORD(TestUnbalanceDelta, QX_TEST_UNBALANCE_DELTA_FIELDS)
};

} // namespace manual_balancing

#endif
