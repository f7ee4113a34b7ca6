/*
 * Keeps raw pointers to storage observers and passes each event to them in the order they were
 * added; nothing here deletes them.
 */
#include "manual_balancing/StorageObserverList.h"

#include <algorithm>

namespace manual_balancing {

void StorageObserverList::addObserver(StorageObserver* observer) {
    // Null observers are dropped, so notify can call through every stored pointer.
    if (observer)
        m_observers.push_back(observer);
}

void StorageObserverList::removeObserver(StorageObserver* observer) {
    // Removes every copy of the pointer, so an observer added twice is gone after one call.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void StorageObserverList::notify(int event) {
    for (StorageObserver* observer : m_observers)
        observer->notify(event);
}

} // namespace manual_balancing
