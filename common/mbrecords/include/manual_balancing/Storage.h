/*
 * Declares the abstract store that manual balancing reads settings, per-plane fixed-weight and
 * delta lists, cycle results and last-cycle positions from, and saves results and positions to.
 * Subclasses supply every getter and saver. The base holds only the observer list, which
 * implementations reach through observers() to announce changes.
 */
#ifndef MANUAL_BALANCING_STORAGE_H
#define MANUAL_BALANCING_STORAGE_H

#include "manual_balancing/AffectedPlane.h"
#include "manual_balancing/CycleResults.h"
#include "manual_balancing/FixedWeightsList.h"
#include "manual_balancing/StorageObserverList.h"
#include "manual_balancing/TestUnbalanceDeltaList.h"
#include "manual_balancing/WeightPositionsFromLastCycle.h"

namespace manual_balancing {

// What manual balancing reads from and saves to a unit's storage.
class MBRECORDS_EXPORT Storage {
public:
    virtual ~Storage();

    virtual const Settings& getSettings() const = 0;
    virtual const FixedWeightsList& getFixedWeightsList(AffectedPlane plane) const = 0;
    virtual const TestUnbalanceDeltaList& getTestUnbalanceDeltaList(AffectedPlane plane) const = 0;
    virtual const CycleResults& getResults() const = 0;
    // Returns whether the save took place; MemoryStorageAdapter always returns true.
    virtual bool saveResults(const CycleResults& results) = 0;
    virtual const WeightPositionsFromLastCycle& getWeightPositionsFromLastCycle() const = 0;
    virtual bool saveWeightPositionsFromLastCycle(const WeightPositionsFromLastCycle& positions) = 0;

    StorageObserverList& observers() { return m_observers; }

protected:
    // Protected, so only subclasses can build a Storage.
    Storage() = default;

private:
    StorageObserverList m_observers;
};

} // namespace manual_balancing

#endif
