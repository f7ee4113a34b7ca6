#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_INRANGE_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_INRANGE_H

#include <QtGlobal>

namespace qx {

// value lies in [min, max], the bounds compared fuzzily.
inline bool inFuzzyRange(double value, double min, double max) {
    return (value > min || qFuzzyCompare(value, min)) && (value < max || qFuzzyCompare(value, max));
}

} // namespace qx

#endif
