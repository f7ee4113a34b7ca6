// Not compiled: lupdate reads it for texts that the library translates by a key known only at run time.
#include <QtGlobal>

// CMonitoringSet::getActiveMonitoringModule() translates the key of Enums::MonitoringModule.
static const char* const monitoringModuleKeys[] = {
    QT_TRANSLATE_NOOP("common_messages::monitoring::CMonitoringSet", "MODULE_INVALID"),
    QT_TRANSLATE_NOOP("common_messages::monitoring::CMonitoringSet", "MODULE1"),
    QT_TRANSLATE_NOOP("common_messages::monitoring::CMonitoringSet", "MODULE2"),
};
