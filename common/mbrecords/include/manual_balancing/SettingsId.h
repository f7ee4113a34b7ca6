#ifndef MANUAL_BALANCING_SETTINGSID_H
#define MANUAL_BALANCING_SETTINGSID_H

#include "common_types/RecordFields.h"
#include "mbrecords/mbrecords_export.h"

namespace manual_balancing {

#define QX_SETTINGS_ID_FIELDS(F) F(NUMBER, uint8_t, id, Id, MIN_ID, MAX_ID, MIN_ID)

// The number of a stored settings record, 1..15. The constructor from a number throws
// storage::InvalidArgumentException outside that range; the codec writes the field directly and
// rejects a body with another number.
class MBRECORDS_EXPORT SettingsId {
public:
    static constexpr int MIN_ID = 1;
    static constexpr int MAX_ID = 15;

    QX_RECORD_WITH_CHECK(SettingsId, QX_SETTINGS_ID_FIELDS)

    SettingsId() = default;
    explicit SettingsId(int id);
};

} // namespace manual_balancing

#endif
