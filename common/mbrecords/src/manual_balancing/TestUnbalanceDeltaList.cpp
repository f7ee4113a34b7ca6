/*
 * Keeps test unbalance deltas sorted by key, with each key only once. setEntry updates a key that
 * is present or inserts a new one in place. insertEntry appends only keys above the last one, for
 * rebuilding a list in order.
 */
#include "manual_balancing/TestUnbalanceDeltaList.h"

#include "common_types/RecordLogger.h"

#include <algorithm>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(TestUnbalanceDeltaList, "quorix.mbrecords.TestUnbalanceDeltaList")

TestUnbalanceDeltaList::TestUnbalanceDeltaList() {
    // A new list holds one entry, key 0 with value 30.
    setEntry(0, 30);
}

bool TestUnbalanceDeltaList::setEntry(uint32_t key, uint32_t value) {
    // lower_bound finds the first key not below the wanted one, which is either that key itself or
    // the place to insert it.
    const auto at =
        std::lower_bound(m_entries.begin(), m_entries.end(), key,
                         [](const TestUnbalanceDelta& entry, uint32_t k) { return entry.getKey() < k; });
    // Updating a key that is present works even on a full list.
    if (at != m_entries.end() && at->getKey() == key) {
        at->setValue(value);
        return true;
    }
    // Example: with keys 0 and 10 stored, setEntry(5, 7) lands between them at index 1.
    if (m_entries.size() >= getEntriesMaxCount())
        return false;
    TestUnbalanceDelta entry;
    entry.setKey(key);
    entry.setValue(value);
    m_entries.insert(at, entry);
    return true;
}

bool TestUnbalanceDeltaList::insertEntry(const TestUnbalanceDelta& entry) {
    // Equal keys are refused too, so a duplicate in the rebuilt data fails instead of breaking
    // uniqueness.
    if (m_entries.size() >= getEntriesMaxCount() ||
        (!m_entries.empty() && entry.getKey() <= m_entries.back().getKey()))
        return false;
    m_entries.push_back(entry);
    return true;
}

} // namespace manual_balancing
