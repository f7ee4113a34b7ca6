/*
 * Carries each plane's unbalance vector as signed X and Y components in 0.01 um, with one flag per
 * plane telling whether that plane's pair is valid.
 */
#ifndef COMMON_TYPES_BALANCING_XYVALUES_H
#define COMMON_TYPES_BALANCING_XYVALUES_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// X and Y span the whole int16_t range, so a component runs from -327.68 to 327.67 um. Both
// validity flags start false, so a fresh record marks neither plane's values as valid.
#define QX_X_Y_VALUES_FIELDS(F)                                                                              \
    F(NUMBER, int16_t, x1, X1, INT16_MIN, INT16_MAX, 0)                                                      \
    F(NUMBER, int16_t, y1, Y1, INT16_MIN, INT16_MAX, 0)                                                      \
    F(NUMBER, int16_t, x2, X2, INT16_MIN, INT16_MAX, 0)                                                      \
    F(NUMBER, int16_t, y2, Y2, INT16_MIN, INT16_MAX, 0)                                                      \
    F(VALUE, bool, plane1Valid, Plane1Valid, false)                                                          \
    F(VALUE, bool, plane2Valid, Plane2Valid, false)

// Unbalance vector per plane as X and Y in 0.01 um.
class TYPES_EXPORT XYValues {
    QX_RECORD(XYValues, QX_X_Y_VALUES_FIELDS)
};

} // namespace common_types::balancing

#endif
