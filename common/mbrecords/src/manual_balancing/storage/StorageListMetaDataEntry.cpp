/*
 * Binds the metadata entry record to its log category, quorix.mbrecords.StorageListMetaDataEntry.
 */
#include "manual_balancing/storage/StorageListMetaDataEntry.h"

#include "common_types/RecordLogger.h"

namespace manual_balancing::storage {

QX_RECORD_DEFINE_LOG(StorageListMetaDataEntry, "quorix.mbrecords.StorageListMetaDataEntry")

} // namespace manual_balancing::storage
