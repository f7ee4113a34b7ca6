#ifndef UNITSIM_MANUALWEIGHTSMODEL_H
#define UNITSIM_MANUALWEIGHTSMODEL_H

#include <manual_balancing/PlaneWeightPositions.h>
#include <manual_balancing/SettingsEnumerations.h>

#include <array>
#include <complex>

namespace quorix::Simulator {

// The weights and screws fitted to the rotor for manual balancing and what they do to the measurement:
// plane p gains V_p = sum over q of A_pq * M_q (0.01 um per gram), M_q being plane q's fitted mass. Masses
// are kept in the rotor's frame; positions count in their plane's scaling direction.
class ManualWeightsModel {
public:
    using Vector = std::complex<double>;
    static constexpr int PLANES = 2;

    // weightMass: grams of one balancing weight; influence: K, 0.01 um per gram on plane 1.
    ManualWeightsModel(int planes, double weightMass, double influence);

    double weightMass() const { return m_weightMass; }
    // The true influence of plane column's mass on plane row.
    Vector influence(int row, int column) const { return m_influence[size_t(row)][size_t(column)]; }

    // Puts positions on plane (holes: the ring's hole count for screws). A pending misplacement turns
    // them. Without effect, the measurement keeps what the plane's weights did before.
    void fit(int plane, const manual_balancing::PlaneWeightPositions& positions,
             manual_balancing::Rotation direction, unsigned holes, bool effective = true);
    // Turns the plane's next fitting by degrees.
    void misplace(int plane, double degrees) { m_misplacement[size_t(plane)] = degrees; }
    const manual_balancing::PlaneWeightPositions& fitted(int plane) const { return m_fitted[size_t(plane)]; }
    Vector fittedMass(int plane) const { return m_mass[size_t(plane)]; }
    // V of each plane.
    std::array<Vector, PLANES> corrections() const;

    // A vector between the rotor's frame and a plane's (angles in the scaling direction); both ways.
    static Vector inPlaneFrame(Vector vector, manual_balancing::Rotation direction);

private:
    double m_weightMass;
    std::array<std::array<Vector, PLANES>, PLANES> m_influence{};
    std::array<manual_balancing::PlaneWeightPositions, PLANES> m_fitted;
    std::array<Vector, PLANES> m_mass{};
    std::array<Vector, PLANES> m_effectiveMass{};
    std::array<double, PLANES> m_misplacement{};
};

} // namespace quorix::Simulator

#endif
