#ifndef SCANLET_DEVICESADDEDREMOVEDHELPER_H
#define SCANLET_DEVICESADDEDREMOVEDHELPER_H

#include "scanlet/DeviceInfo.h"
#include "scanlet/scanlet_export.h"

namespace quorix::Scanlet {

// Added and removed units between two search results. Two records are the same unit when neither is
// less than the other (same family and address); each list counts as a multiset.
class SCANLET_EXPORT DevicesAddedRemovedHelper {
public:
    // Sorts by DeviceInfo::operator<.
    static void sortByUnit(DeviceInfoPtrList& devices);
    // The elements of sortedFrom whose unit is not matched in sortedOther; both sorted by sortByUnit.
    static DeviceInfoPtrList difference(const DeviceInfoPtrList& sortedFrom,
                                        const DeviceInfoPtrList& sortedOther);
};

} // namespace quorix::Scanlet

#endif
