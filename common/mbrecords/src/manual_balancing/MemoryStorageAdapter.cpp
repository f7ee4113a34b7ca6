/*
 * Keeps a unit's manual-balancing data in memory. It starts with two-plane default settings, the
 * default fixed-weight list for both planes, two delta lists, cycle results and last-cycle
 * positions. Every setter and saver goes through store. store assigns and notifies observers with
 * the matching event only when the new value differs, so saving an equal value fires nothing.
 */
#include "manual_balancing/MemoryStorageAdapter.h"

namespace manual_balancing {

namespace {

// The setters accept only the two real planes; the getters instead map any other value to plane 1.
bool isPlane(AffectedPlane plane) {
    return plane == ePlane1 || plane == ePlane2;
}

// ePlane2 is index 1 and anything else is index 0, so array access cannot go out of range.
size_t indexOf(AffectedPlane plane) {
    return plane == ePlane2 ? 1 : 0;
}

} // namespace

MemoryStorageAdapter::MemoryStorageAdapter()
    : m_settings(defaultSettings(eTwoPlaneBalancing))
    , m_fixedWeights{FixedWeightsList::defaultList(), FixedWeightsList::defaultList()} {}

MemoryStorageAdapter::~MemoryStorageAdapter() = default;

// Requires operator== on T. For example, calling saveResults with results equal to the stored ones
// leaves observers unnotified.
template <class T>
void MemoryStorageAdapter::store(T& member, const T& value, int event) {
    if (member == value)
        return;
    member = value;
    // Notifies after assigning, so an observer that reads the storage sees the new value.
    observers().notify(event);
}

const Settings& MemoryStorageAdapter::getSettings() const {
    return m_settings;
}

const FixedWeightsList& MemoryStorageAdapter::getFixedWeightsList(AffectedPlane plane) const {
    return m_fixedWeights[indexOf(plane)];
}

const TestUnbalanceDeltaList& MemoryStorageAdapter::getTestUnbalanceDeltaList(AffectedPlane plane) const {
    return m_deltaLists[indexOf(plane)];
}

const CycleResults& MemoryStorageAdapter::getResults() const {
    return m_results;
}

bool MemoryStorageAdapter::saveResults(const CycleResults& results) {
    store(m_results, results, StorageObserver::eCycleResultsChanged);
    return true;
}

const WeightPositionsFromLastCycle& MemoryStorageAdapter::getWeightPositionsFromLastCycle() const {
    return m_positionsFromLastCycle;
}

bool MemoryStorageAdapter::saveWeightPositionsFromLastCycle(const WeightPositionsFromLastCycle& positions) {
    store(m_positionsFromLastCycle, positions, StorageObserver::eWeightPositionsFromLastCycleChanged);
    return true;
}

void MemoryStorageAdapter::setSettings(const Settings& settings) {
    store(m_settings, settings, StorageObserver::eSettingsChanged);
}

// A plane that is neither ePlane1 nor ePlane2 is ignored and fires no event.
void MemoryStorageAdapter::setFixedWeightsList(AffectedPlane plane, const FixedWeightsList& list) {
    if (isPlane(plane))
        store(m_fixedWeights[indexOf(plane)], list, StorageObserver::eFixedWeightsListChanged);
}

void MemoryStorageAdapter::setTestUnbalanceDeltaList(AffectedPlane plane,
                                                     const TestUnbalanceDeltaList& list) {
    if (isPlane(plane))
        store(m_deltaLists[indexOf(plane)], list, StorageObserver::eTestUnbalanceDeltaListChanged);
}

} // namespace manual_balancing
