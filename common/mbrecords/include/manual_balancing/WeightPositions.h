#ifndef MANUAL_BALANCING_WEIGHTPOSITIONS_H
#define MANUAL_BALANCING_WEIGHTPOSITIONS_H

#include "manual_balancing/AffectedPlane.h"
#include "manual_balancing/PlaneWeightPositions.h"

namespace manual_balancing {

#define QX_WEIGHT_POSITIONS_FIELDS(F)                                                                        \
    F(RECORD, PlaneWeightPositions, plane1, Plane1)                                                          \
    F(RECORD, PlaneWeightPositions, plane2, Plane2)

// The positions of both planes. log() writes "WeightPositions", then each plane's text form.
class MBRECORDS_EXPORT WeightPositions {
    QX_RECORD(WeightPositions, QX_WEIGHT_POSITIONS_FIELDS)

    // Plane 1 for any index but ePlane2.
    PlaneWeightPositions* getPlane(AffectedPlane plane) { return plane == ePlane2 ? &m_plane2 : &m_plane1; }
    const PlaneWeightPositions* getPlane(AffectedPlane plane) const {
        return plane == ePlane2 ? &m_plane2 : &m_plane1;
    }
};

} // namespace manual_balancing

#endif
