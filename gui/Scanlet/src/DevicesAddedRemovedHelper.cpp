#include "scanlet/DevicesAddedRemovedHelper.h"

#include <algorithm>
#include <iterator>

namespace quorix::Scanlet {

namespace {

bool unitLess(const DeviceInfoPtr& a, const DeviceInfoPtr& b) {
    return *a < *b;
}

} // namespace

void DevicesAddedRemovedHelper::sortByUnit(DeviceInfoPtrList& devices) {
    std::sort(devices.begin(), devices.end(), unitLess);
}

DeviceInfoPtrList DevicesAddedRemovedHelper::difference(const DeviceInfoPtrList& sortedFrom,
                                                        const DeviceInfoPtrList& sortedOther) {
    DeviceInfoPtrList result;
    std::set_difference(sortedFrom.cbegin(), sortedFrom.cend(), sortedOther.cbegin(), sortedOther.cend(),
                        std::back_inserter(result), unitLess);
    return result;
}

} // namespace quorix::Scanlet
