/*
 * Declares the interface that is told, by an int event code, which part of a storage changed.
 */
#ifndef MANUAL_BALANCING_STORAGEOBSERVER_H
#define MANUAL_BALANCING_STORAGEOBSERVER_H

#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {

// Told when a storage's contents change.
class MBRECORDS_EXPORT StorageObserver {
public:
    // MemoryStorageAdapter sends one of these for each member whose value actually changed.
    enum Event : int {
        eSettingsChanged = 0,
        eFixedWeightsListChanged = 1,
        eTestUnbalanceDeltaListChanged = 2,
        eCycleResultsChanged = 3,
        eWeightPositionsFromLastCycleChanged = 4,
    };

    virtual ~StorageObserver();
    virtual void notify(int event) = 0;
};

} // namespace manual_balancing

#endif
