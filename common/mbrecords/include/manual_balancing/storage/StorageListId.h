#ifndef MANUAL_BALANCING_STORAGE_STORAGELISTID_H
#define MANUAL_BALANCING_STORAGE_STORAGELISTID_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing::storage {

#define QX_STORAGE_LIST_ID_FIELDS(F) F(NUMBER, uint16_t, id, Id, 0, UINT16_MAX, 0)

// The id of a stored list; 0 means no list. The constructor from a number throws
// InvalidArgumentException below 1 and above 65535.
class MBRECORDS_EXPORT StorageListId {
    QX_RECORD(StorageListId, QX_STORAGE_LIST_ID_FIELDS)

    StorageListId() = default;
    explicit StorageListId(int id);

    void clear() { m_id = 0; }
    bool isSet() const { return m_id != 0; }
    bool operator<(const StorageListId& other) const { return m_id < other.m_id; }
};

} // namespace manual_balancing::storage

#endif
