#ifndef APPLICATION_JOURNAL_JOURNALRETENTION_H
#define APPLICATION_JOURNAL_JOURNALRETENTION_H

#include <QtGlobal>

namespace quorix::Application {

// How long journal rows are kept: whichever limit is reached first.
struct JournalRetention {
    int days = 90;
    qint64 rows = 1000000;
};

} // namespace quorix::Application

#endif
