/*
 * Checks chosen weight positions against each plane's settings and returns a code per plane.
 * validate runs validatePlane on plane 1, and on plane 2 for two-plane settings. validatePlane
 * picks the weight or screw checks by which part the plane holds. Weights need exactly MAX_WEIGHTS
 * positions far enough apart; screws need real holes and weights from the plane's fixed weight
 * list. While test unbalance positions are being customized, the inactive plane must match what is
 * stored.
 */
#include "manual_balancing/WeightPositionValidator.h"

#include <algorithm>
#include <cstdlib>

namespace manual_balancing {

namespace {

using Result = WeightPositionValidationResult;

// 5 for the first position of another method, 1 for the first that is not well-formed.
int checkPositions(const std::vector<WeightPosition>& positions, CompensationMethod method) {
    // Stops at the first failing position, checking its method before its form.
    for (const WeightPosition& position : positions) {
        if (position.getCompensationMethod() != method)
            return Result::ePositionMethodMismatch;
        if (!position.isWellFormed())
            return Result::eMalformedPosition;
    }
    return Result::eValid;
}

int checkWeights(const WeightCompensationSettings& settings, const PlaneWeightPositions& positions) {
    const std::vector<WeightPosition>& items = positions.getPositions();
    // The count is checked before the method, so an empty or short list reports eWrongWeightCount
    // even while its method is unknown.
    if (items.size() != PlaneWeightPositions::MAX_WEIGHTS)
        return Result::eWrongWeightCount;
    if (positions.getCompensationMethod() != eWeightCompensation)
        return Result::eListMethodMismatch;
    // Any nonzero code from the position checks ends the weight check.
    if (const int code = checkPositions(items, eWeightCompensation))
        return code;
    // Takes the gap between the two weights the short way round: 10 and 350 give 340, which folds
    // to 20.
    long distance = std::labs(long(items[1].getPosition()) - long(items[0].getPosition()));
    if (distance > 180)
        distance = 360 - distance;
    // Example: with angleCoveredByWeight 20, weights at 10 and 350 pass at exactly 20, while 5 and
    // 350 give 15 and fail.
    return distance < long(settings.getAngleCoveredByWeight()) ? Result::eWeightsTooClose : Result::eValid;
}

int checkScrews(const ScrewCompensationSettings& settings, const FixedWeightsList& fixedWeights,
                const PlaneWeightPositions& positions) {
    const std::vector<WeightPosition>& items = positions.getPositions();
    // a plane that carries no screws (the inactive plane while the test screw is set) is fine
    if (items.empty())
        return Result::eValid;
    if (positions.getCompensationMethod() != eScrewCompensation)
        return Result::eListMethodMismatch;
    if (const int code = checkPositions(items, eScrewCompensation))
        return code;
    const auto outsideRing = [&settings](const WeightPosition& screw) {
        // Holes count from 1 to getNumberOfHoles, so hole 0, or 13 on a 12-hole ring, is refused.
        return screw.getPosition() == 0 || screw.getPosition() > settings.getNumberOfHoles();
    };
    if (std::any_of(items.begin(), items.end(), outsideRing))
        return Result::eMalformedPosition;
    const auto unknownWeight = [&fixedWeights](const WeightPosition& screw) {
        // Each screw's weight must be one of the plane's fixed weights.
        return !fixedWeights.contains(screw.getWeight());
    };
    return std::any_of(items.begin(), items.end(), unknownWeight) ? Result::eUnknownScrewWeight
                                                                  : Result::eValid;
}

} // namespace

int WeightPositionValidator::validatePlane(const PlaneSettings& settings,
                                           const FixedWeightsList& fixedWeights,
                                           const PlaneWeightPositions& positions) {
    // The weight part is checked first; a plane with no part chosen passes without looking at its
    // positions.
    if (const WeightCompensationSettings* weights = settings.getWeightCompensationSettings())
        return checkWeights(*weights, positions);
    if (const ScrewCompensationSettings* screws = settings.getScrewCompensationSettings())
        return checkScrews(*screws, fixedWeights, positions);
    return Result::eValid;
}

WeightPositionValidationResult WeightPositionValidator::validate(const Input& input,
                                                                 const WeightPositions& positions) {
    Result result;
    const Settings& settings = input.settings;
    // Plane 1 is always checked; plane 2 only when the settings are two-plane and plane 2 exists.
    result.setCode(ePlane1,
                   validatePlane(*settings.getPlane1(), input.fixedWeightsPlane1, *positions.getPlane1()));
    const bool twoPlane = settings.isTwoPlane() && settings.hasPlane2();
    if (twoPlane)
        result.setCode(
            ePlane2, validatePlane(*settings.getPlane2(), input.fixedWeightsPlane2, *positions.getPlane2()));

    // The inactive-plane check runs only once both planes are valid, and only in the customizing
    // state.
    if (result.isValid() && twoPlane && input.state == TestUnbalance_CustomizeWeightPositions) {
        // activePlane 0 makes plane 2 the inactive one. Any value other than 0 or 1 skips the
        // check through the next condition, and a changed inactive plane replaces its valid code.
        const AffectedPlane inactive = input.activePlane == 0 ? ePlane2 : ePlane1;
        if ((input.activePlane == 0 || input.activePlane == 1) &&
            *positions.getPlane(inactive) != *input.storedPositions.getPlane(inactive))
            result.setCode(inactive, Result::eInactivePlaneChanged);
    }
    return result;
}

} // namespace manual_balancing
