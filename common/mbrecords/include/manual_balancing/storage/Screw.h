#ifndef MANUAL_BALANCING_STORAGE_SCREW_H
#define MANUAL_BALANCING_STORAGE_SCREW_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing::storage {

#define QX_SCREW_FIELDS(F)                                                                                   \
    F(VALUE, double, weight, Weight, 0.0)                                                                    \
    F(TEXT, name, Name, 0, 20)

// A screw of a screw list: its weight in grams and its name (UTF-8, at most 20 bytes).
class MBRECORDS_EXPORT Screw {
    QX_RECORD(Screw, QX_SCREW_FIELDS)
};

} // namespace manual_balancing::storage

#endif
