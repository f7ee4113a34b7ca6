/*
 * Holds one plane's compensating weight as an angle and a normed absolute value, both 32-bit
 * signed numbers that start at -1 until the unit reports them.
 */
#ifndef COMMON_TYPES_AUTO_BALANCING_COMPENSATORYWEIGHTSTAT_H
#define COMMON_TYPES_AUTO_BALANCING_COMPENSATORYWEIGHTSTAT_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace auto_balancing {

// Both bounds are the full int32_t range, so the -1 marker lies inside the range.
#define QX_COMPENSATORY_WEIGHT_STAT_FIELDS(F)                                                                \
    F(NUMBER, int32_t, centralAngle, CentralAngle, INT32_MIN, INT32_MAX, -1)                                 \
    F(NUMBER, int32_t, normedAbsoluteValue, NormedAbsoluteValue, INT32_MIN, INT32_MAX, -1)

// The compensating weight of a plane; -1 where unknown.
class MBRECORDS_EXPORT CompensatoryWeightStat {
    QX_RECORD(CompensatoryWeightStat, QX_COMPENSATORY_WEIGHT_STAT_FIELDS)
};

} // namespace auto_balancing

#endif
