#ifndef MANUAL_BALANCING_STORAGEOBSERVERLIST_H
#define MANUAL_BALANCING_STORAGEOBSERVERLIST_H

#include "manual_balancing/StorageObserver.h"

#include <vector>

namespace manual_balancing {

// Passes each notification to its observers (not owned) in the order they were added.
class MBRECORDS_EXPORT StorageObserverList : public StorageObserver {
public:
    void addObserver(StorageObserver* observer);
    void removeObserver(StorageObserver* observer);
    void notify(int event) override;

private:
    std::vector<StorageObserver*> m_observers;
};

} // namespace manual_balancing

#endif
