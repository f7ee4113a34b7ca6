/*
 * Maps alarm, export and journal text keys to the texts shown in the current language. Each key is
 * paired with an English text marked with QT_TRANSLATE_NOOP under the context "AlarmTexts", so
 * Qt's translation tools collect the text while the table keeps it untranslated. text() scans the
 * table for the key and translates the stored text on every call, so a language loaded later shows
 * up on the next call. A key missing from the table comes back unchanged.
 */
#include "core/AlarmTexts.h"

#include <QCoreApplication>

namespace quorix::Panelkit {

namespace {

// One table row: the key matched against the caller's string, and the untranslated source text.
struct KeyText {
    const char* key;
    const char* text;
};

// The lookup walks this table from the top and stops at the first match, so a key listed twice
// would never reach its later row. The texts must stay string literals inside QT_TRANSLATE_NOOP
// for the translation tools to find them.
constexpr KeyText keyTexts[] = {
    {"alarm.balancing.activeSensorShorted", QT_TRANSLATE_NOOP("AlarmTexts", "Active sensor shorted")},
    {"alarm.balancing.balancingError", QT_TRANSLATE_NOOP("AlarmTexts", "Balancing error")},
    {"alarm.balancing.balancingTimeExceeded", QT_TRANSLATE_NOOP("AlarmTexts", "Balancing time exceeded")},
    {"alarm.balancing.headError", QT_TRANSLATE_NOOP("AlarmTexts", "Balancing head error")},
    {"alarm.balancing.moduleError", QT_TRANSLATE_NOOP("AlarmTexts", "Balancing run ended in an error")},
    {"alarm.balancing.speedError", QT_TRANSLATE_NOOP("AlarmTexts", "Speed measurement error")},
    {"alarm.balancing.speedLimit1Exceeded", QT_TRANSLATE_NOOP("AlarmTexts", "Speed limit 1 exceeded")},
    {"alarm.balancing.speedLimit2Exceeded", QT_TRANSLATE_NOOP("AlarmTexts", "Speed limit 2 exceeded")},
    {"alarm.balancing.speedSensorFailure", QT_TRANSLATE_NOOP("AlarmTexts", "Speed sensor failure")},
    {"alarm.balancing.systemControlBad", QT_TRANSLATE_NOOP("AlarmTexts", "Balancing system control fault")},
    {"alarm.balancing.unbalanceError", QT_TRANSLATE_NOOP("AlarmTexts", "Unbalance measurement error")},
    {"alarm.balancing.unbalanceLimit1Exceeded",
     QT_TRANSLATE_NOOP("AlarmTexts", "Unbalance limit 1 exceeded")},
    {"alarm.balancing.unbalanceLimit2Exceeded",
     QT_TRANSLATE_NOOP("AlarmTexts", "Unbalance limit 2 exceeded")},
    {"alarm.balancing.unbalanceSensorFailure", QT_TRANSLATE_NOOP("AlarmTexts", "Unbalance sensor failure")},
    {"alarm.link.connectionLost", QT_TRANSLATE_NOOP("AlarmTexts", "Connection lost")},
    {"alarm.link.keepAliveBroken", QT_TRANSLATE_NOOP("AlarmTexts", "No data from the unit")},
    {"alarm.monitoring.ae1SensorError", QT_TRANSLATE_NOOP("AlarmTexts", "AE sensor 1 error")},
    {"alarm.monitoring.ae1Shorted", QT_TRANSLATE_NOOP("AlarmTexts", "AE sensor 1 shorted")},
    {"alarm.monitoring.ae2SensorError", QT_TRANSLATE_NOOP("AlarmTexts", "AE sensor 2 error")},
    {"alarm.monitoring.ae2Shorted", QT_TRANSLATE_NOOP("AlarmTexts", "AE sensor 2 shorted")},
    {"alarm.monitoring.crashLimit", QT_TRANSLATE_NOOP("AlarmTexts", "Crash limit exceeded")},
    {"alarm.monitoring.limitExceeded", QT_TRANSLATE_NOOP("AlarmTexts", "Limit exceeded")},
    {"alarm.monitoring.systemControlBad", QT_TRANSLATE_NOOP("AlarmTexts", "Monitoring system control fault")},
    {"alarm.monitoring.voltage1Bad", QT_TRANSLATE_NOOP("AlarmTexts", "Voltage input 1 fault")},
    {"alarm.monitoring.voltage2Bad", QT_TRANSLATE_NOOP("AlarmTexts", "Voltage input 2 fault")},
    {"alarm.monitoring.voltage3Bad", QT_TRANSLATE_NOOP("AlarmTexts", "Voltage input 3 fault")},
    {"alarm.monitoring.voltage4Bad", QT_TRANSLATE_NOOP("AlarmTexts", "Voltage input 4 fault")},
    {"export.supervisionData.cancelled",
     QT_TRANSLATE_NOOP("AlarmTexts", "Supervision data export cancelled")},
    {"export.supervisionData.failed", QT_TRANSLATE_NOOP("AlarmTexts", "Supervision data export failed")},
    {"export.supervisionData.written", QT_TRANSLATE_NOOP("AlarmTexts", "Supervision data exported")},
    // The journal's connection texts.
    {"connected", QT_TRANSLATE_NOOP("AlarmTexts", "connected")},
    {"connecting", QT_TRANSLATE_NOOP("AlarmTexts", "connecting")},
    {"connection lost", QT_TRANSLATE_NOOP("AlarmTexts", "connection lost")},
    {"disconnected", QT_TRANSLATE_NOOP("AlarmTexts", "disconnected")},
};

} // namespace

// Runs one string comparison per row until a key matches, and translates only the matching row's
// text.
QString AlarmTexts::text(const QString& key) {
    for (const KeyText& entry : keyTexts) {
        // QLatin1String wraps the key bytes without converting them, and the comparison is exact
        // and case-sensitive: "alarm.link.connectionLost" yields the translation of "Connection
        // lost", while "alarm.link.ConnectionLost" matches nothing.
        if (key == QLatin1String(entry.key))
            return QCoreApplication::translate("AlarmTexts", entry.text);
    }
    // Unknown keys are shown as they are rather than hidden.
    return key;
}

} // namespace quorix::Panelkit
