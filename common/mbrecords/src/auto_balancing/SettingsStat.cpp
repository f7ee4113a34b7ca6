/*
 * Defines the record logging of SettingsStat under its own logger name.
 */
#include "auto_balancing/SettingsStat.h"

#include "common_types/RecordLogger.h"

namespace auto_balancing {

QX_RECORD_DEFINE_LOG(SettingsStat, "quorix.mbrecords.SettingsStat")

} // namespace auto_balancing
