#ifndef MANUAL_BALANCING_BALANCING_XYVALUES_H
#define MANUAL_BALANCING_BALANCING_XYVALUES_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {
namespace balancing {

#define QX_MB_XY_VALUES_FIELDS(F)                                                                            \
    F(VALUE, double, x1, X1, 0.0)                                                                            \
    F(VALUE, double, y1, Y1, 0.0)                                                                            \
    F(VALUE, double, x2, X2, 0.0)                                                                            \
    F(VALUE, double, y2, Y2, 0.0)

// X and Y of both planes in 0.01 µm. Two sets differ when a coordinate differs by 1e-11 or more.
class MBRECORDS_EXPORT XYValues {
    QX_RECORD_WITH_EQUALITY(XYValues, QX_MB_XY_VALUES_FIELDS)

    static constexpr double TOLERANCE = 1e-11;
};

} // namespace balancing

using balancing::XYValues;

} // namespace manual_balancing

#endif
