#ifndef MANUAL_BALANCING_FIXEDWEIGHTSLIST_H
#define MANUAL_BALANCING_FIXEDWEIGHTSLIST_H

#include "mbrecords/mbrecords_export.h"

#include <vector>

namespace manual_balancing {

// The weights (grams) a plane's screws may have: sorted ascending, no duplicates.
class MBRECORDS_EXPORT FixedWeightsList {
public:
    // The 14 weights from 0.34 to 1.0 g, built once.
    static const FixedWeightsList& defaultList();

    // False, and nothing changed, for a weight already present (exact comparison) or not finite.
    bool addWeight(double weight);
    bool contains(double weight) const;
    const std::vector<double>& getWeights() const { return m_weights; }

    bool operator==(const FixedWeightsList& other) const { return m_weights == other.m_weights; }
    bool operator!=(const FixedWeightsList& other) const { return !(*this == other); }

private:
    std::vector<double> m_weights;
};

} // namespace manual_balancing

#endif
