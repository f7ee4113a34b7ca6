#ifndef APPLICATION_ALARMS_ALARM_H
#define APPLICATION_ALARMS_ALARM_H

#include "rights/RightsManager.h"

#include <QString>
#include <QtGlobal>

namespace quorix::Application {

// One entry of a unit's alarm list. Times are milliseconds since the epoch; a clear time of 0 means the
// condition still holds. The text key is a literal, translated where the alarm is shown.
struct Alarm {
    enum class Kind : quint8 {
        LimitCrossing,   // module, limit number, limit name, peak sample
        CrashLimit,      // module, peak crash sample
        ErrorStatus,     // module, error bit
        BalancingStatus, // plane, status flag
        ModuleError,     // finalize reason
        KeepAliveBroken,
        ConnectionLost,
    };
    enum class Severity : quint8 { Warning, Alarm };

    quint64 id = 0;
    Kind kind = Kind::LimitCrossing;
    Severity severity = Severity::Warning;
    QString unit;
    // The module or plane from 1; 0 for the unit as a whole.
    int module = 0;
    // The limit number, error bit, status flag or finalize reason.
    int detail = 0;
    QString name;
    const char* textKey = "";
    qint64 raisedAt = 0;
    qint64 clearedAt = 0;
    // In twentieths of a percent of full scale, for the sample alarms.
    int peak = 0;
    // Raises within a second of the previous clear, counted on this entry.
    int repetitions = 0;
    bool acknowledged = false;
    RightsManager::AccessLevel acknowledgedBy = RightsManager::INVALID_LEVEL;

    bool isCleared() const { return clearedAt != 0; }
    // An alarm from supervision samples, with a peak value.
    bool isSampleAlarm() const { return kind == Kind::LimitCrossing || kind == Kind::CrashLimit; }
};

} // namespace quorix::Application

#endif
