/*
 * Builds storage list ids from an int, throwing InvalidArgumentException unless the value lies in
 * 1 to 65535.
 */
#include "manual_balancing/storage/StorageListId.h"

#include "manual_balancing/storage/InvalidArgumentException.h"

#include "common_types/RecordLogger.h"

namespace manual_balancing::storage {

QX_RECORD_DEFINE_LOG(StorageListId, "quorix.mbrecords.StorageListId")

StorageListId::StorageListId(int id) {
    // Zero is refused here, and it stays the value of a cleared or default-built id.
    if (id <= 0)
        throw InvalidArgumentException("StorageListId needs to be > 0");
    if (id > UINT16_MAX)
        throw InvalidArgumentException("StorageListId needs to be <= 65535");
    m_id = uint16_t(id);
}

} // namespace manual_balancing::storage
