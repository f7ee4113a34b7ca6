#ifndef APPLICATION_JOURNAL_JOURNALQUERY_H
#define APPLICATION_JOURNAL_JOURNALQUERY_H

#include "journal/JournalEvent.h"

#include <limits>
#include <optional>

namespace quorix::Application {

// A page of journal rows, newest first. An empty unit means every unit; times are inclusive.
struct JournalQuery {
    QString unit;
    std::optional<JournalEvent::Kind> kind;
    std::optional<JournalEvent::Severity> minimumSeverity;
    qint64 from = 0;
    qint64 to = std::numeric_limits<qint64>::max();
    // Rows written up to this id only: pages stay stable while the journal grows.
    qint64 maxId = std::numeric_limits<qint64>::max();
    int offset = 0;
    int limit = 100;
};

} // namespace quorix::Application

#endif
