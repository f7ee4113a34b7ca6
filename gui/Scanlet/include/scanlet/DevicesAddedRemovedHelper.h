#ifndef SCANLET_DEVICESADDEDREMOVEDHELPER_H
#define SCANLET_DEVICESADDEDREMOVEDHELPER_H

#include "scanlet/DeviceInfo.h"
#include "scanlet/scanlet_export.h"

#include <vector>

namespace quorix::Scanlet {

// Added and removed units between two search results. Two records are the same unit when neither is
// less than the other (same family and address); each list counts as a multiset. Each record's unit is
// read once into a key; sorting and comparing work on the keys.
class SCANLET_EXPORT DevicesAddedRemovedHelper {
public:
    // DeviceInfo::operator< as one number: the family above the unique id.
    using UnitKey = quint64;
    static UnitKey unitKeyOf(const DeviceInfo& device);

    // The distinct records of devices, sorted by DeviceInfo::operator<, into sorted, and their keys into
    // keys.
    void sortDistinctByUnit(const DeviceInfoPtrList& devices, DeviceInfoPtrList& sorted,
                            std::vector<UnitKey>& keys);
    // The elements of sortedFrom whose unit is not matched in the other list; the keys are those
    // sortDistinctByUnit gave for each list.
    static DeviceInfoPtrList difference(const DeviceInfoPtrList& sortedFrom,
                                        const std::vector<UnitKey>& fromKeys,
                                        const std::vector<UnitKey>& otherKeys);

private:
    struct Entry {
        UnitKey key;
        const DeviceInfo* record;
        qsizetype index;
    };
    // Kept between calls so that a steady search allocates nothing here.
    std::vector<Entry> m_entries;
};

} // namespace quorix::Scanlet

#endif
