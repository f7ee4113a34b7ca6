#ifndef APPLICATION_JOURNAL_JOURNALWRITER_H
#define APPLICATION_JOURNAL_JOURNALWRITER_H

#include "journal/JournalDatabase.h"
#include "journal/JournalQueue.h"
#include "journal/JournalRetention.h"

#include "logtap/LogRateLimiter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <log4cxx/logger.h>

namespace quorix::Application {

// Writes the journal's queued events on its own thread: one transaction per batch, at most one commit per
// COMMIT_INTERVAL_MS. Applies the retention at start and hourly. A file found damaged while writing is
// kept aside and a new one started.
class JournalWriter : public QObject {
    Q_OBJECT

public:
    static constexpr int COMMIT_INTERVAL_MS = 250;
    static constexpr int RETENTION_INTERVAL_MS = 3600 * 1000;

    JournalWriter(const QString& fileName, const QString& connectionName, JournalQueue& queue,
                  const JournalRetention& retention);

    // These run on the writer's thread.
    void start();
    void scheduleCommit();
    void commitNow();
    // Writes what is queued, closes the file and hands the writer to the thread home.
    void finish(QThread* home);

Q_SIGNALS:
    void committed(int rows);
    void writeFailed(const QString& errorString);
    // The file was found damaged and kept under asideName; writing goes on in a new file.
    void keptAside(const QString& asideName);

private:
    bool openDatabase();
    bool write();
    bool keepAsideAndRestart(const QString& reason);
    void applyRetention();
    static const log4cxx::LoggerPtr& getLogger();

    QString m_fileName;
    JournalDatabase m_database;
    JournalQueue& m_queue;
    JournalRetention m_retention;
    bool m_open = false;
    std::vector<JournalEvent> m_batch;
    QTimer m_commitTimer;
    QTimer m_retentionTimer;
    QElapsedTimer m_sinceCommit;
    log4cxx::helpers::LogRateLimiter m_failureLog{"journal write failures"};
    log4cxx::helpers::LogRateLimiter m_dropLog{"journal events dropped"};
};

} // namespace quorix::Application

#endif
