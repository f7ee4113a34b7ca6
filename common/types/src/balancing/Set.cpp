/*
 * Requires a balancing set to carry the one strategy sub-record that its mode and strategy select.
 */
#include "common_types/balancing/Set.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(Set, "quorix.types.Set")

bool Set::satisfiesRules() const {
    // Any mode other than two-plane dependent, including out-of-range values, takes the
    // single-plane branch.
    const bool dependent = getBalancingMode() == MODE_TWO_PLANE_DEPENDENT;
    if (getBalancingStrategy() == STRATEGY_DETERMINISTIC)
        return dependent ? hasTwoPlaneDeterministic() : hasSinglePlaneDeterministic();
    return dependent ? hasTwoPlaneMinimization() : hasSinglePlaneMinimization();
}

} // namespace common_types::balancing
