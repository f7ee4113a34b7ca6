#ifndef APPLICATION_JOURNAL_JOURNALEVENT_H
#define APPLICATION_JOURNAL_JOURNALEVENT_H

#include "application/application_export.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace quorix::Application {

// One row of the event journal. The text is a key (translated where the event is shown) or a plain text;
// the detail carries what the text refers to (a set number, a command's outcome, a file name).
struct APPLICATION_EXPORT JournalEvent {
    // Stored as numbers: append only.
    enum class Kind : quint8 {
        AlarmRaised,
        AlarmCleared,
        AlarmAcknowledged,
        Connection,
        SetSwitch,
        Command,
        Export,
    };
    static constexpr int KIND_COUNT = int(Kind::Export) + 1;
    enum class Severity : quint8 { Info, Warning, Alarm };

    // Assigned by the journal; 0 before the event is stored.
    qint64 id = 0;
    // Milliseconds since the epoch; 0 when recorded means now.
    qint64 time = 0;
    Kind kind = Kind::Connection;
    Severity severity = Severity::Info;
    QString unit;
    QString text;
    QString detail;
    std::optional<double> value;

    static const char* kindName(Kind kind);
    static const char* severityName(Severity severity);
};

} // namespace quorix::Application

#endif
