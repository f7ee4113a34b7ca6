#ifndef MANUAL_BALANCING_TESTUNBALANCEDELTALIST_H
#define MANUAL_BALANCING_TESTUNBALANCEDELTALIST_H

#include "manual_balancing/TestUnbalanceDelta.h"
#include "manual_balancing/storage/StorageListId.h"

namespace manual_balancing {

#define QX_TEST_UNBALANCE_DELTA_LIST_FIELDS(F)                                                               \
    F(RECORD, storage::StorageListId, id, Id)                                                                \
    F(TEXT, name, Name, 0, 20)                                                                               \
    F(LIST, TestUnbalanceDelta, 100, entries, Entries, insertEntry)

// A stored test-unbalance delta list: entries sorted by key, keys unique. A new list has no id, no name
// and the single entry (0, 30).
class MBRECORDS_EXPORT TestUnbalanceDeltaList {
    QX_RECORD(TestUnbalanceDeltaList, QX_TEST_UNBALANCE_DELTA_LIST_FIELDS)

    TestUnbalanceDeltaList();

    // Replaces the value of an existing key, else adds the entry in key order; false when full.
    bool setEntry(uint32_t key, uint32_t value);
    // Appends; refused when full or the key does not rise above the last one.
    bool insertEntry(const TestUnbalanceDelta& entry);
};

} // namespace manual_balancing

#endif
