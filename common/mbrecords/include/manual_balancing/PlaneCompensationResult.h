#ifndef MANUAL_BALANCING_PLANECOMPENSATIONRESULT_H
#define MANUAL_BALANCING_PLANECOMPENSATIONRESULT_H

#include "manual_balancing/PlaneWeightPositions.h"

namespace manual_balancing {

#define QX_PLANE_COMPENSATION_RESULT_FIELDS(F)                                                               \
    F(VALUE, double, compensationVectorAngle, CompensationVectorAngle, 0.0)                                  \
    F(VALUE, double, compensationVectorRadius, CompensationVectorRadius, 0.0)                                \
    F(VALUE, double, weightsVectorAngle, WeightsVectorAngle, 0.0)                                            \
    F(VALUE, double, weightsVectorRadius, WeightsVectorRadius, 0.0)                                          \
    F(RECORD, PlaneWeightPositions, positions, Positions)                                                    \
    F(VALUE, double, requiredCapacity, RequiredCapacity, 0.0)

// One plane's proposal: the compensation vector and the proposal's weights vector (angle in degrees,
// radius in grams), the positions to fit and the required capacity x relative to the maximum.
// Equal when both vectors agree within 1e-13 per component, positions and capacity exactly.
class MBRECORDS_EXPORT PlaneCompensationResult {
    QX_RECORD_WITH_EQUALITY(PlaneCompensationResult, QX_PLANE_COMPENSATION_RESULT_FIELDS)

    static constexpr double VECTOR_TOLERANCE = 1e-13;

    // x - 1 above 1, else 0.
    double getMissingCapacity() const;
    // x below 1, else 1.
    double getUsedCapacity() const;
};

} // namespace manual_balancing

#endif
