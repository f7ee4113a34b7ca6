/*
 * Keeps fixed weights as an ascending list of distinct finite values. It also provides a shared
 * default set of fourteen weights.
 */
#include "manual_balancing/FixedWeightsList.h"

#include <algorithm>
#include <cmath>

namespace manual_balancing {

const FixedWeightsList& FixedWeightsList::defaultList() {
    // Built once, on first call. addWeight sorts, so the order of the literals does not matter.
    static const FixedWeightsList list = [] {
        FixedWeightsList weights;
        for (double weight :
             {0.34, 0.39, 0.43, 0.46, 0.48, 0.54, 0.58, 0.61, 0.64, 0.68, 0.72, 0.76, 0.78, 1.0})
            weights.addWeight(weight);
        return weights;
    }();
    return list;
}

bool FixedWeightsList::addWeight(double weight) {
    if (!std::isfinite(weight) || contains(weight))
        return false;
    // upper_bound keeps the order ascending; adding 0.5 to {0.48, 0.54} puts it between them.
    m_weights.insert(std::upper_bound(m_weights.begin(), m_weights.end(), weight), weight);
    return true;
}

bool FixedWeightsList::contains(double weight) const {
    // Exact comparison, so 0.1 + 0.2 and 0.3 count as different weights.
    return std::find(m_weights.begin(), m_weights.end(), weight) != m_weights.end();
}

} // namespace manual_balancing
