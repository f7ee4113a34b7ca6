/*
 * Keeps metadata entries of stored lists, at most one entry per list id.
 */
#include "manual_balancing/storage/StorageListMetaData.h"

#include "common_types/RecordLogger.h"

#include <algorithm>

namespace manual_balancing::storage {

QX_RECORD_DEFINE_LOG(StorageListMetaData, "quorix.mbrecords.StorageListMetaData")

bool StorageListMetaData::insertEntry(const StorageListMetaDataEntry& entry) {
    // Refuses a full list, an entry with an unset id, and an id that is already present.
    if (m_entries.size() >= getEntriesMaxCount() || !entry.getId()->isSet() || contains(*entry.getId()))
        return false;
    m_entries.push_back(entry);
    return true;
}

bool StorageListMetaData::contains(const StorageListId& id) const {
    // Linear search over all entries.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&id](const StorageListMetaDataEntry& entry) { return *entry.getId() == id; });
}

} // namespace manual_balancing::storage
