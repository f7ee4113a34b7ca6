/*
 * Sorts found records by unit and compares two sorted lists to tell which units came and which
 * went. A unit key joins the device family and the unique id. sortDistinctByUnit returns a key
 * list parallel to the sorted records, and difference walks these key lists.
 */
#include "scanlet/DevicesAddedRemovedHelper.h"

#include <algorithm>
#include <functional>

namespace quorix::Scanlet {

DevicesAddedRemovedHelper::UnitKey DevicesAddedRemovedHelper::unitKeyOf(const DeviceInfo& device) {
    // The family goes in the high 32 bits and the unique id in the low ones: family value 1 with
    // id 0xC0A8000A gives 0x1C0A8000A.
    return (UnitKey(device.getDeviceFamily()) << 32) | device.uniqueId();
}

void DevicesAddedRemovedHelper::sortDistinctByUnit(const DeviceInfoPtrList& devices,
                                                   DeviceInfoPtrList& sorted, std::vector<UnitKey>& keys) {
    // sorted may be the list devices refers to.
    const DeviceInfoPtrList source = devices;
    m_entries.clear();
    // m_entries is a member, so its buffer is reused from one search to the next.
    m_entries.reserve(size_t(source.size()));
    for (qsizetype index = 0; index < source.size(); ++index) {
        const DeviceInfo* record = source.at(index).data();
        m_entries.push_back({unitKeyOf(*record), record, index});
    }
    // Copies of one record end up next to each other.
    const auto entryLess = [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : std::less<const DeviceInfo*>()(a.record, b.record);
    };
    // A list that is already in order skips the sort.
    if (!std::is_sorted(m_entries.cbegin(), m_entries.cend(), entryLess))
        std::sort(m_entries.begin(), m_entries.end(), entryLess);
    sorted.clear();
    sorted.reserve(source.size());
    keys.clear();
    keys.reserve(m_entries.size());
    const DeviceInfo* previous = nullptr;
    for (const Entry& entry : m_entries) {
        // Only repeated pointers to the same record are dropped. Two separate records with one key
        // both stay, next to each other.
        if (entry.record == previous)
            continue;
        previous = entry.record;
        sorted.append(source.at(entry.index));
        keys.push_back(entry.key);
    }
}

DeviceInfoPtrList DevicesAddedRemovedHelper::difference(const DeviceInfoPtrList& sortedFrom,
                                                        const std::vector<UnitKey>& fromKeys,
                                                        const std::vector<UnitKey>& otherKeys) {
    DeviceInfoPtrList result;
    size_t other = 0;
    for (size_t from = 0; from < fromKeys.size(); ++from) {
        // Both key lists must be ascending. Each key in otherKeys cancels one equal key in
        // fromKeys, so from [1, 1, 3] against [1] gives the second 1 and 3.
        while (other < otherKeys.size() && otherKeys[other] < fromKeys[from])
            ++other;
        if (other < otherKeys.size() && otherKeys[other] == fromKeys[from])
            ++other;
        else
            result.append(sortedFrom.at(qsizetype(from)));
    }
    return result;
}

} // namespace quorix::Scanlet
