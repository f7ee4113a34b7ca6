#ifndef MANUAL_BALANCING_WEIGHTPOSITIONVALIDATOR_H
#define MANUAL_BALANCING_WEIGHTPOSITIONVALIDATOR_H

#include "manual_balancing/FixedWeightsList.h"
#include "manual_balancing/ManualBalancingState.h"
#include "manual_balancing/Settings.h"
#include "manual_balancing/WeightPositionValidationResult.h"
#include "manual_balancing/WeightPositions.h"

namespace manual_balancing {

// Checks positions against the settings before they are sent to, or taken by, a unit.
class MBRECORDS_EXPORT WeightPositionValidator {
public:
    struct Input {
        const Settings& settings;
        const FixedWeightsList& fixedWeightsPlane1;
        const FixedWeightsList& fixedWeightsPlane2;
        int state;
        int activePlane;
        // What the unit holds now; in state 8 the inactive plane must keep it.
        const WeightPositions& storedPositions;
    };

    static WeightPositionValidationResult validate(const Input& input, const WeightPositions& positions);

private:
    static int validatePlane(const PlaneSettings& settings, const FixedWeightsList& fixedWeights,
                             const PlaneWeightPositions& positions);
};

} // namespace manual_balancing

#endif
