#ifndef MANUAL_BALANCING_PLANEWEIGHTPOSITIONS_H
#define MANUAL_BALANCING_PLANEWEIGHTPOSITIONS_H

#include "manual_balancing/WeightPosition.h"

#include <iosfwd>

namespace manual_balancing {

#define QX_PLANE_WEIGHT_POSITIONS_FIELDS(F)                                                                  \
    F(VALUE, CompensationMethod, compensationMethod, CompensationMethod, eUnknownCompensation)               \
    F(LIST, WeightPosition, 32, positions, Positions, insertPosition)

// The positions of one plane, sorted by position and then weight. An empty list has the method
// eUnknownCompensation; otherwise every position has the list's method.
class MBRECORDS_EXPORT PlaneWeightPositions {
    QX_RECORD_WITH_CHECK(PlaneWeightPositions, QX_PLANE_WEIGHT_POSITIONS_FIELDS)

    static constexpr size_t MAX_WEIGHTS = 2;

    // Adds in order. An empty list takes the position's method. Refused (false, nothing changed): another
    // method, a third weight, a second screw at a hole, a weight that is not finite, a full list.
    bool addPosition(const WeightPosition& position);
    // Appends as addPosition does, but refuses a position that would not be last in order (the codec's
    // insert, which keeps every accepted body canonical).
    bool insertPosition(const WeightPosition& position);
    // Back to an empty list with eUnknownCompensation.
    void clear();

private:
    bool accepts(const WeightPosition& position) const;
};

// "w1=20, w2=200" for weights, "Screw(pos=3, weight=0.5), ..." for screws, "???" otherwise.
MBRECORDS_EXPORT std::ostream& operator<<(std::ostream& stream, const PlaneWeightPositions& positions);

} // namespace manual_balancing

#endif
