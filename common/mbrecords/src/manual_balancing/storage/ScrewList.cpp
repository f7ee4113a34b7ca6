/*
 * Appends screws to a stored screw list while it has room, and only when the screw's weight is
 * finite.
 */
#include "manual_balancing/storage/ScrewList.h"

#include "common_types/RecordLogger.h"

#include <cmath>

namespace manual_balancing::storage {

QX_RECORD_DEFINE_LOG(ScrewList, "quorix.mbrecords.ScrewList")

bool ScrewList::insertScrew(const Screw& screw) {
    // Screws are appended unsorted and may repeat.
    if (m_screws.size() >= getScrewsMaxCount() || !std::isfinite(screw.getWeight()))
        return false;
    m_screws.push_back(screw);
    return true;
}

} // namespace manual_balancing::storage
