/*
 * Models how fitted balancing weights change the measured unbalance of up to PLANES planes. fit
 * turns a plane's weight positions into a mass vector. It applies and then clears that plane's
 * pending misplacement angle and mirrors the vector for counterclockwise rotation. Only fits
 * marked effective reach the masses that corrections multiplies by the complex influence matrix.
 */
#include "unitsim/ManualWeightsModel.h"

#include "unitsim/CompensationPlanner.h"

namespace quorix::Simulator {

ManualWeightsModel::ManualWeightsModel(int planes, double weightMass, double influence)
    : m_weightMass(weightMass) {
    // The diagonal holds each plane's own influence; the cross terms between planes are set only
    // when there is more than one plane.
    m_influence[0][0] = CompensationPlanner::polar(influence, -30);
    if (planes > 1) {
        m_influence[1][1] = CompensationPlanner::polar(0.9 * influence, -40);
        m_influence[0][1] = CompensationPlanner::polar(0.25 * influence, -100);
        m_influence[1][0] = CompensationPlanner::polar(0.3 * influence, -80);
    }
}

void ManualWeightsModel::fit(int plane, const manual_balancing::PlaneWeightPositions& positions,
                             manual_balancing::Rotation direction, unsigned holes, bool effective) {
    const size_t index = size_t(plane);
    const Vector mass = CompensationPlanner::massOf(positions, m_weightMass, holes);
    m_fitted[index] = positions;
    m_mass[index] = inPlaneFrame(mass * CompensationPlanner::polar(1, m_misplacement[index]), direction);
    m_misplacement[index] = 0;
    if (effective)
        m_effectiveMass[index] = m_mass[index];
}

std::array<ManualWeightsModel::Vector, ManualWeightsModel::PLANES> ManualWeightsModel::corrections() const {
    std::array<Vector, PLANES> corrections{};
    for (size_t row = 0; row < PLANES; ++row) {
        for (size_t column = 0; column < PLANES; ++column)
            corrections[row] += m_influence[row][column] * m_effectiveMass[column];
    }
    return corrections;
}

ManualWeightsModel::Vector ManualWeightsModel::inPlaneFrame(Vector vector,
                                                            manual_balancing::Rotation direction) {
    // Complex conjugation negates the angle, so counterclockwise rotation mirrors the vector.
    return direction == manual_balancing::eCounterClockwise ? std::conj(vector) : vector;
}

} // namespace quorix::Simulator
