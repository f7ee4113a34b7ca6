#ifndef MANUAL_BALANCING_STORAGE_SCREWLIST_H
#define MANUAL_BALANCING_STORAGE_SCREWLIST_H

#include "manual_balancing/storage/Screw.h"
#include "manual_balancing/storage/StorageListId.h"

namespace manual_balancing::storage {

#define QX_SCREW_LIST_FIELDS(F)                                                                              \
    F(RECORD, StorageListId, id, Id)                                                                         \
    F(TEXT, name, Name, 0, 20)                                                                               \
    F(LIST, Screw, 24, screws, Screws, insertScrew)

// A stored screw list: id (0 for none), name and the screws in the list's order.
class MBRECORDS_EXPORT ScrewList {
    QX_RECORD(ScrewList, QX_SCREW_LIST_FIELDS)

    // Refused when the list is full or the weight is not finite.
    bool insertScrew(const Screw& screw);
};

} // namespace manual_balancing::storage

#endif
