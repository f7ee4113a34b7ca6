/*
 * Holds one validation code per plane for WeightPositionValidator. Both codes start at eValid, so
 * a default-built result is valid.
 */
#ifndef MANUAL_BALANCING_WEIGHTPOSITIONVALIDATIONRESULT_H
#define MANUAL_BALANCING_WEIGHTPOSITIONVALIDATIONRESULT_H

#include "manual_balancing/AffectedPlane.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {

// One result code per plane; 0 is valid.
class MBRECORDS_EXPORT WeightPositionValidationResult {
public:
    // Codes 7 and 8 are unused. Because setCode takes any int, a value outside this list can still
    // be stored and compared.
    enum Code : int {
        eValid = 0,
        eMalformedPosition = 1,
        eWeightsTooClose = 2,
        eInactivePlaneChanged = 3,
        eWrongWeightCount = 4,
        ePositionMethodMismatch = 5,
        eListMethodMismatch = 6,
        eUnknownScrewWeight = 9,
    };

    // Plane 1 for any index but ePlane2.
    int getCode(AffectedPlane plane) const { return plane == ePlane2 ? m_plane2 : m_plane1; }
    // Like getCode, this writes plane 1 for any index but ePlane2.
    void setCode(AffectedPlane plane, int code) { (plane == ePlane2 ? m_plane2 : m_plane1) = code; }
    // True only when neither plane carries a code other than 0.
    bool isValid() const { return m_plane1 == eValid && m_plane2 == eValid; }

    bool operator==(const WeightPositionValidationResult& other) const {
        return m_plane1 == other.m_plane1 && m_plane2 == other.m_plane2;
    }
    bool operator!=(const WeightPositionValidationResult& other) const { return !(*this == other); }

private:
    int m_plane1 = eValid;
    int m_plane2 = eValid;
};

} // namespace manual_balancing

#endif
