#ifndef MANUAL_BALANCING_STORAGE_STORAGELISTMETADATA_H
#define MANUAL_BALANCING_STORAGE_STORAGELISTMETADATA_H

#include "manual_balancing/storage/StorageListMetaDataEntry.h"

namespace manual_balancing::storage {

#define QX_STORAGE_LIST_META_DATA_FIELDS(F)                                                                  \
    F(LIST, StorageListMetaDataEntry, 32, entries, Entries, insertEntry)

// The lists a unit stores of one kind, in the unit's order.
class MBRECORDS_EXPORT StorageListMetaData {
    QX_RECORD(StorageListMetaData, QX_STORAGE_LIST_META_DATA_FIELDS)

    // Refused when the list is full, for id 0 and for an id already present.
    bool insertEntry(const StorageListMetaDataEntry& entry);
    bool contains(const StorageListId& id) const;
};

} // namespace manual_balancing::storage

#endif
