#ifndef APPLICATION_JOURNAL_JOURNALASIDE_H
#define APPLICATION_JOURNAL_JOURNALASIDE_H

#include <QString>

namespace quorix::Application {

// Renames an unreadable journal, with its write-ahead log and shared-memory files, to a free aside name.
bool keepJournalAside(const QString& fileName, QString& asideName);

} // namespace quorix::Application

#endif
