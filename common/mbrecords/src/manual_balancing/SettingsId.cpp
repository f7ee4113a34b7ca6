/*
 * Checks settings ids when they are constructed and reports whether a stored id lies in range.
 */
#include "manual_balancing/SettingsId.h"

#include "manual_balancing/storage/InvalidArgumentException.h"

#include "common_types/RecordLogger.h"

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(SettingsId, "quorix.mbrecords.SettingsId")

SettingsId::SettingsId(int id) {
    // Out-of-range values throw, so a constructed id fits the uint8_t. Ids written through setId
    // skip this check and are caught only by isConsistent.
    if (id < MIN_ID || id > MAX_ID)
        throw storage::InvalidArgumentException("SettingsId needs to be >= " + std::to_string(MIN_ID) +
                                                " and <= " + std::to_string(MAX_ID));
    m_id = uint8_t(id);
}

bool SettingsId::isConsistent() const {
    return isIdValid();
}

} // namespace manual_balancing
