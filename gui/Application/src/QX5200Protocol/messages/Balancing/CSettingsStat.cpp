/*
 * Constructs and copies the settings-statistics view. A copy takes its QObject parent from
 * copyParent and its record through the record holder. Assignment replaces only the record and
 * leaves the parent and name of this object as they were.
 */
#include "QX5200Protocol/messages/Balancing/CSettingsStat.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CSettingsStat::CSettingsStat(QObject* parent)
    : QObject(parent) {}

CSettingsStat::CSettingsStat(Record* part, QObject* parent)
    : QObject(parent)
    , RecordHolder(part, qx::adoptRecord) {}

CSettingsStat::CSettingsStat(const CSettingsStat& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CSettingsStat& CSettingsStat::operator=(const CSettingsStat& other) {
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
