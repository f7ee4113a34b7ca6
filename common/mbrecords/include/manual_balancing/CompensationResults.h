/*
 * Pairs the compensation proposals of plane 1 and plane 2 in one record and lets a caller select
 * one by AffectedPlane.
 */
#ifndef MANUAL_BALANCING_COMPENSATIONRESULTS_H
#define MANUAL_BALANCING_COMPENSATIONRESULTS_H

#include "manual_balancing/AffectedPlane.h"
#include "manual_balancing/PlaneCompensationResult.h"

namespace manual_balancing {

#define QX_COMPENSATION_RESULTS_FIELDS(F)                                                                    \
    F(RECORD, PlaneCompensationResult, plane1, Plane1)                                                       \
    F(RECORD, PlaneCompensationResult, plane2, Plane2)

// The proposal for both planes.
class MBRECORDS_EXPORT CompensationResults {
    QX_RECORD(CompensationResults, QX_COMPENSATION_RESULTS_FIELDS)

    // Plane 1 for any index but ePlane2.
    const PlaneCompensationResult* getPlane(AffectedPlane plane) const {
        // Only ePlane2 selects m_plane2; 0 or any other number, such as 5, falls back to m_plane1,
        // so the pointer is never null.
        return plane == ePlane2 ? &m_plane2 : &m_plane1;
    }
};

} // namespace manual_balancing

#endif
