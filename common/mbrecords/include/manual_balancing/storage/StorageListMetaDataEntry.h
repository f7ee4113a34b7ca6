#ifndef MANUAL_BALANCING_STORAGE_STORAGELISTMETADATAENTRY_H
#define MANUAL_BALANCING_STORAGE_STORAGELISTMETADATAENTRY_H

#include "manual_balancing/storage/StorageListId.h"

namespace manual_balancing::storage {

#define QX_STORAGE_LIST_META_DATA_ENTRY_FIELDS(F)                                                            \
    F(RECORD, StorageListId, id, Id)                                                                         \
    F(TEXT, name, Name, 0, 20)

// One stored list: its id and its name (UTF-8, at most 20 bytes).
class MBRECORDS_EXPORT StorageListMetaDataEntry {
    QX_RECORD(StorageListMetaDataEntry, QX_STORAGE_LIST_META_DATA_ENTRY_FIELDS)
};

} // namespace manual_balancing::storage

#endif
