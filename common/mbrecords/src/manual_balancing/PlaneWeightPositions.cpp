/*
 * Keeps a plane's list of weight or screw positions, all sharing the list's compensation method.
 * addPosition is the checked, sorting entry: the first accepted position fixes the method, and
 * later ones must match it. Weights stop at MAX_WEIGHTS, and two screws may not share a hole.
 * insertPosition only appends in order, for rebuilding a list whose method is already set. clear
 * resets both the list and the method.
 */
#include "manual_balancing/PlaneWeightPositions.h"

#include "common_types/RecordLogger.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(PlaneWeightPositions, "quorix.mbrecords.PlaneWeightPositions")

bool PlaneWeightPositions::isConsistent() const {
    // An empty list is consistent only while the method is still unknown, as after clear.
    if (m_positions.empty())
        return m_compensationMethod == eUnknownCompensation;
    return std::all_of(m_positions.begin(), m_positions.end(), [this](const WeightPosition& position) {
        return position.getCompensationMethod() == m_compensationMethod;
    });
}

bool PlaneWeightPositions::accepts(const WeightPosition& position) const {
    // A full list and any NaN or infinite weight are refused before the method is looked at.
    if (m_positions.size() >= getPositionsMaxCount() || !std::isfinite(position.getWeight()))
        return false;
    // The first position is taken whatever its method, and addPosition then adopts that method for
    // the list.
    if (m_positions.empty())
        return true;
    if (position.getCompensationMethod() != m_compensationMethod)
        return false;
    // A weight list stops at MAX_WEIGHTS even when the general position limit is higher.
    if (m_compensationMethod == eWeightCompensation)
        return m_positions.size() < MAX_WEIGHTS;
    // Screws are judged by hole alone, so a second screw at hole 3 fails even with a different
    // weight.
    if (m_compensationMethod == eScrewCompensation)
        return std::none_of(m_positions.begin(), m_positions.end(), [&position](const WeightPosition& screw) {
            return screw.getPosition() == position.getPosition();
        });
    // Other methods, such as drilling, face only the count and finiteness limits.
    return true;
}

bool PlaneWeightPositions::addPosition(const WeightPosition& position) {
    if (!accepts(position))
        return false;
    if (m_positions.empty())
        m_compensationMethod = position.getCompensationMethod();
    // upper_bound keeps the order by position, then weight, and places equal items after existing
    // ones. Adding weights at 200 and then 20 stores 20, 200.
    m_positions.insert(std::upper_bound(m_positions.begin(), m_positions.end(), position), position);
    return true;
}

bool PlaneWeightPositions::insertPosition(const WeightPosition& position) {
    // Unlike addPosition, this never sets the method. On a list still at eUnknownCompensation, any
    // position with a known method is refused, so the caller must set the method first.
    if (m_positions.size() >= getPositionsMaxCount() || !std::isfinite(position.getWeight()) ||
        position.getCompensationMethod() != m_compensationMethod)
        return false;
    // Only the last element is compared, which is enough because every earlier insert kept the
    // order.
    if (!m_positions.empty()) {
        const WeightPosition& last = m_positions.back();
        // in order, a screw's hole above the last one, at most two weights
        if (position < last ||
            (m_compensationMethod == eScrewCompensation && position.getPosition() == last.getPosition()) ||
            (m_compensationMethod == eWeightCompensation && m_positions.size() >= MAX_WEIGHTS))
            return false;
    }
    m_positions.push_back(position);
    return true;
}

void PlaneWeightPositions::clear() {
    m_positions.clear();
    m_compensationMethod = eUnknownCompensation;
}

std::ostream& operator<<(std::ostream& stream, const PlaneWeightPositions& positions) {
    const std::vector<WeightPosition>& items = positions.getPositions();
    switch (positions.getCompensationMethod()) {
    case eWeightCompensation:
        for (size_t i = 0; i < items.size(); ++i)
            stream << (i ? ", " : "") << "w" << i + 1 << "=" << items[i].getPosition();
        break;
    case eScrewCompensation:
        for (size_t i = 0; i < items.size(); ++i)
            stream << (i ? ", " : "") << "Screw("
                   << "pos=" << items[i].getPosition() << ", weight=" << items[i].getWeight() << ")";
        break;
    default:
        stream << "???";
    }
    return stream;
}

} // namespace manual_balancing
