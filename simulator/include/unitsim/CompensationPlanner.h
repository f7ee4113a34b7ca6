#ifndef UNITSIM_COMPENSATIONPLANNER_H
#define UNITSIM_COMPENSATIONPLANNER_H

#include <manual_balancing/PlaneWeightPositions.h>
#include <manual_balancing/ScrewCompensationSettings.h>

#include <complex>
#include <vector>

namespace quorix::Simulator {

// Where to fit weights or screws so that they add a wanted mass vector to a plane. Masses in grams;
// angles in degrees from the rotor's 0 mark, counted in the plane's scaling direction; screw hole h sits
// at (h - 1) * 360 / numberOfHoles degrees. Pure: the unit's event loop runs it.
class CompensationPlanner {
public:
    using Vector = std::complex<double>;

    struct Plan {
        manual_balancing::PlaneWeightPositions positions;
        // What the positions add.
        Vector mass;
        // The wanted mass relative to the most the plane's weights or screws can add.
        double capacity = 0;
    };

    // Two weights of weightMass grams, never closer than angleCovered degrees.
    static Plan weights(Vector wanted, double weightMass, unsigned angleCovered);
    // At most numberOfScrews screws of the given weights at distinct holes, as close to wanted as the
    // search gets: every pair exhaustively, a third screw at the holes next to the pair's remainder.
    static Plan screws(Vector wanted, const manual_balancing::ScrewCompensationSettings& settings,
                       const std::vector<double>& screwWeights);

    // The mass a plane's positions add.
    static Vector massOf(const manual_balancing::PlaneWeightPositions& positions, double weightMass,
                         unsigned numberOfHoles);
    static Vector polar(double magnitude, double degrees);
    // The angle of a vector in degrees, 0 <= angle < 360.
    static double degreesOf(Vector vector);
};

} // namespace quorix::Simulator

#endif
