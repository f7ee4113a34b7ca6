/*
 * Plans how to compensate a wanted unbalance, a complex vector whose angle is in degrees, either
 * with two equal weights or with up to three screws in evenly spaced holes numbered from 1, hole 1
 * at 0 degrees. weights() places two weights symmetrically about the wanted angle. screws() tries
 * every hole and weight for one and two screws and, for a third, only the two free holes nearest
 * the remainder's angle. It keeps the combination whose sum lies closest to the wanted vector.
 * Both report the mass vector their positions give, via massOf, and a capacity ratio.
 */
#include "unitsim/CompensationPlanner.h"

#include <manual_balancing/balancing/Unbalance.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quorix::Simulator {

using manual_balancing::PlaneWeightPositions;
using manual_balancing::WeightPosition;

namespace {

using Vector = CompensationPlanner::Vector;
constexpr double PI = 3.141592653589793;

// Brings any angle into 0..359, e.g. -30 gives 330 and 725 gives 5.
unsigned wrapDegrees(long degrees) {
    return unsigned(((degrees % 360) + 360) % 360);
}

// The angle of v in degrees, 0 <= angle < 360, within 0.001 degrees: enough to find the holes next to it,
// at a fraction of atan2's cost in the search's innermost loop.
double approximateDegrees(Vector v) {
    const double ax = std::fabs(v.real());
    const double ay = std::fabs(v.imag());
    const double big = std::max(ax, ay);
    if (big == 0)
        return 0;
    // Works on the ratio of the smaller to the larger component, in 0..1, where the polynomial
    // approximates the arctangent, then mirrors the result into the right quadrant.
    const double a = std::min(ax, ay) / big;
    const double s = a * a;
    double r = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * a + a;
    if (ay > ax)
        r = PI / 2 - r;
    if (v.real() < 0)
        r = PI - r;
    const double degrees = r * 180.0 / PI;
    // E.g. (0, -1): a is 0, r becomes PI/2, 90 degrees, and the negative imaginary part turns it
    // into 270; a result of 0 stays 0 instead of 360.
    return v.imag() < 0 ? (degrees > 0 ? 360.0 - degrees : 0.0) : degrees;
}

// A chosen screw: its hole (from 1) and the index of its weight.
struct Screw {
    int hole;
    int weight;
};

// The state of one screw search; best and bestCount hold the closest combination so far.
struct Search {
    std::vector<Vector> holeDirections;
    std::vector<double> weights; // ascending
    Vector wanted;
    // squared, which orders the same and needs no root
    double bestDistance;
    std::array<Screw, 3> best{};
    int bestCount = 0;

    void consider(const Screw* screws, int count, Vector sum) {
        const double distance = std::norm(wanted - sum);
        if (distance < bestDistance) {
            bestDistance = distance;
            std::copy(screws, screws + count, best.begin());
            bestCount = count;
        }
    }
    Vector at(const Screw& screw) const {
        return weights[size_t(screw.weight)] * holeDirections[size_t(screw.hole - 1)];
    }
    // The weight whose screw at hole comes closest to the remainder.
    int nearestWeight(int hole, Vector remainder) const {
        // along is the length of the remainder projected onto the hole's direction; the sorted
        // weights are searched for the one nearest to it, ties going to the lighter. E.g. weights
        // {1, 2, 4} and along 2.9: lower_bound finds 4, and 0.9 <= 1.1 picks 2.
        const double along = (remainder * std::conj(holeDirections[size_t(hole - 1)])).real();
        const auto above = std::lower_bound(weights.begin(), weights.end(), along);
        if (above == weights.begin())
            return 0;
        if (above == weights.end())
            return int(weights.size()) - 1;
        const int upper = int(above - weights.begin());
        return along - weights[size_t(upper - 1)] <= *above - along ? upper - 1 : upper;
    }
};

} // namespace

CompensationPlanner::Vector CompensationPlanner::polar(double magnitude, double degrees) {
    return std::polar(magnitude, degrees * PI / 180.0);
}

double CompensationPlanner::degreesOf(Vector vector) {
    return manual_balancing::Unbalance::angleOf(vector.real(), vector.imag());
}

CompensationPlanner::Plan CompensationPlanner::weights(Vector wanted, double weightMass,
                                                       unsigned angleCovered) {
    Plan plan;
    // Two weights m at angle spread apart sum to 2m cos(spread/2), so half = acos(capacity) makes
    // the sum match. E.g. m 10 and |wanted| 10: capacity 0.5, half 60, spread 120. A capacity of 1
    // or more gives spread 0, and weightMass <= 0 gives 180, cancelling.
    const double capacity = weightMass > 0 ? std::abs(wanted) / (2 * weightMass) : 0;
    const double half = std::acos(std::min(1.0, capacity)) * 180.0 / PI;
    // The spread never falls below angleCovered, capped at 180.
    const long spread = std::max(std::lround(2 * half), long(std::min(angleCovered, 180u)));
    const long first = std::lround(degreesOf(wanted) - spread / 2.0);
    plan.positions.addPosition(WeightPosition(manual_balancing::eWeightCompensation, wrapDegrees(first)));
    plan.positions.addPosition(
        WeightPosition(manual_balancing::eWeightCompensation, wrapDegrees(first + spread)));
    // Computed from the placed, rounded positions rather than from wanted.
    plan.mass = massOf(plan.positions, weightMass, 0);
    plan.capacity = capacity;
    return plan;
}

CompensationPlanner::Plan
CompensationPlanner::screws(Vector wanted, const manual_balancing::ScrewCompensationSettings& settings,
                            const std::vector<double>& screwWeights) {
    Plan plan;
    const int holes = settings.getNumberOfHoles();
    const int maxScrews = std::clamp(int(settings.getNumberOfScrews()), 0, 3);
    Search search{{}, screwWeights, wanted, std::norm(wanted)};
    // Sorted for nearestWeight's binary search; screw weight indices refer to this sorted list,
    // also when the result is written out.
    std::sort(search.weights.begin(), search.weights.end());
    for (int hole = 1; hole <= holes; ++hole)
        search.holeDirections.push_back(polar(1.0, (hole - 1) * 360.0 / holes));
    if (holes > 0 && !search.weights.empty() && maxScrews > 0) {
        const int weightCount = int(search.weights.size());
        const double heaviest = search.weights.back();
        const double heaviestNorm = heaviest * heaviest;
        std::array<Screw, 3> chosen{};
        for (int h1 = 1; h1 <= holes; ++h1) {
            for (int w1 = 0; w1 < weightCount; ++w1) {
                chosen[0] = {h1, w1};
                const Vector one = search.at(chosen[0]);
                search.consider(chosen.data(), 1, one);
                if (maxScrews < 2)
                    continue;
                // h2 starts above h1, so each pair of holes is tried once and no hole holds two
                // screws.
                for (int h2 = h1 + 1; h2 <= holes; ++h2) {
                    for (int w2 = 0; w2 < weightCount; ++w2) {
                        chosen[1] = {h2, w2};
                        const Vector two = one + search.at(chosen[1]);
                        search.consider(chosen.data(), 2, two);
                        if (maxScrews < 3)
                            continue;
                        // the third screw at the free holes on either side of the remainder's angle
                        const Vector remainder = wanted - two;
                        // no screw can bring a remainder closer than its length minus the heaviest weight
                        const double remainderNorm = std::norm(remainder);
                        if (remainderNorm > heaviestNorm) {
                            const double reach = std::sqrt(remainderNorm) - heaviest;
                            // Both sides are squared, like bestDistance.
                            if (reach * reach >= search.bestDistance)
                                continue;
                        }
                        const double slot = approximateDegrees(remainder) * holes / 360.0;
                        // slot is the remainder's angle as a fractional hole index; the modulo
                        // turns a slot of exactly holes into 0.
                        const int lower = int(std::floor(slot)) % holes; // counted from 0
                        for (int step = 0, tried = 0; step < holes && tried < 2; ++step) {
                            // lower, lower + 1, lower - 1, lower + 2, ...
                            const int offset = step % 2 == 0 ? -(step / 2) : step / 2 + 1;
                            const int hole = ((lower + offset) % holes + holes) % holes + 1;
                            if (hole == h1 || hole == h2)
                                continue;
                            ++tried;
                            chosen[2] = {hole, search.nearestWeight(hole, remainder)};
                            search.consider(chosen.data(), 3, two + search.at(chosen[2]));
                        }
                    }
                }
            }
        }
    }
    for (int i = 0; i < search.bestCount; ++i) {
        const Screw& screw = search.best[size_t(i)];
        plan.positions.addPosition(WeightPosition(manual_balancing::eScrewCompensation, unsigned(screw.hole),
                                                  search.weights[size_t(screw.weight)]));
    }
    // Screws only, so the weight mass is 0.
    plan.mass = massOf(plan.positions, 0, unsigned(holes));
    const double heaviestScrew = search.weights.empty() ? 0 : search.weights.back();
    // The wanted length over the most that maxScrews of the heaviest screw can add; 0 when no
    // screw can be placed.
    plan.capacity = heaviestScrew > 0 && maxScrews > 0 ? std::abs(wanted) / (maxScrews * heaviestScrew) : 0;
    return plan;
}

CompensationPlanner::Vector CompensationPlanner::massOf(const PlaneWeightPositions& positions,
                                                        double weightMass, unsigned numberOfHoles) {
    Vector mass;
    // Weights add weightMass at their angle and screws add their own weight at their hole's angle;
    // screws are skipped when numberOfHoles is 0, and other methods are skipped.
    for (const WeightPosition& position : positions.getPositions()) {
        if (position.getCompensationMethod() == manual_balancing::eWeightCompensation)
            mass += polar(weightMass, position.getPosition());
        else if (position.getCompensationMethod() == manual_balancing::eScrewCompensation &&
                 numberOfHoles > 0)
            mass += polar(position.getWeight(), (double(position.getPosition()) - 1) * 360.0 / numberOfHoles);
    }
    return mass;
}

} // namespace quorix::Simulator
