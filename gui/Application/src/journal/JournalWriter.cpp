/*
 * Does the journal's writing on the writer's thread. start opens the file read-write and prunes
 * it. scheduleCommit arms a single-shot timer so batches are written at most once per
 * COMMIT_INTERVAL_MS. commitNow drains the shared queue into m_batch and writes it in one
 * transaction. finish drains the queue once more, stops the timers, closes the file and moves the
 * object to another thread. If an insert finds the file damaged, the file is renamed aside, a new
 * one is opened and the same batch is written again.
 */
#include "journal/JournalWriter.h"

#include "journal/JournalAside.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QDateTime>
#include <QThread>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

JournalWriter::JournalWriter(const QString& fileName, const QString& connectionName, JournalQueue& queue,
                             const JournalRetention& retention)
    : m_fileName(fileName)
    , m_database(connectionName)
    , m_queue(queue)
    , m_retention(retention) {
    // Both timers are children of the writer, so moveToThread takes them along to the writer's
    // thread.
    m_commitTimer.setSingleShot(true);
    m_commitTimer.setParent(this);
    m_retentionTimer.setParent(this);
    connect(&m_commitTimer, &QTimer::timeout, this, &JournalWriter::commitNow);
    connect(&m_retentionTimer, &QTimer::timeout, this, &JournalWriter::applyRetention);
}

const log4cxx::LoggerPtr& JournalWriter::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.EventJournal");
    return logger;
}

void JournalWriter::start() {
    if (!openDatabase())
        return;
    // Prunes once at start, then every RETENTION_INTERVAL_MS.
    applyRetention();
    m_retentionTimer.start(RETENTION_INTERVAL_MS);
}

bool JournalWriter::openDatabase() {
    // Only Opened counts. NewerSchema or Unreadable also leaves m_open false, so write tries to
    // open the file again at each batch.
    m_open =
        m_database.open(m_fileName, JournalDatabase::Mode::ReadWrite) == JournalDatabase::OpenResult::Opened;
    if (!m_open) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "event journal %s could not be opened for writing (%s)",
                                   qPrintable(m_fileName), qPrintable(m_database.errorString()));
        Q_EMIT writeFailed(m_database.errorString());
    }
    return m_open;
}

void JournalWriter::scheduleCommit() {
    if (m_commitTimer.isActive())
        return;
    // Example: 100 ms after the last commit the timer is set to 150 ms. If nothing has been
    // committed yet, or the last commit was 250 ms ago or more, it is set to 0 and fires at the
    // next turn of the event loop.
    const qint64 since = m_sinceCommit.isValid() ? m_sinceCommit.elapsed() : COMMIT_INTERVAL_MS;
    m_commitTimer.start(
        int(qBound(qint64(0), qint64(COMMIT_INTERVAL_MS) - since, qint64(COMMIT_INTERVAL_MS))));
}

void JournalWriter::commitNow() {
    m_commitTimer.stop();
    // takeAll swaps, so m_batch must be empty here; it is cleared after each write.
    m_queue.takeAll(m_batch);
    if (const quint64 dropped = m_queue.takeDropped();
        dropped > 0 && m_dropLog.admit(getLogger(), Level::getWarn())) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "event journal %s: %llu events dropped, the queue was full",
                                   qPrintable(m_fileName), static_cast<unsigned long long>(dropped));
    }
    if (m_batch.empty())
        return;
    const int rows = int(m_batch.size());
    const bool written = write();
    // Cleared whether or not the write succeeded, so the events of a failed batch are not offered
    // again.
    m_batch.clear();
    // Restarted after a failed write too, so the next attempt also waits out the interval.
    m_sinceCommit.start();
    if (written)
        Q_EMIT committed(rows);
}

bool JournalWriter::write() {
    if (!m_open && !openDatabase())
        return false;
    if (m_database.insert(m_batch))
        return true;
    // Copied before keepAsideAndRestart, whose close and open overwrite the database's error text.
    const QString error = m_database.errorString();
    // After a damaged file is moved aside, the batch is tried once more in the new file.
    if (m_database.lastErrorMeansUnreadable() && keepAsideAndRestart(error) && m_database.insert(m_batch))
        return true;
    if (m_failureLog.admit(getLogger(), Level::getError())) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "event journal %s: %d events not written (%s)", qPrintable(m_fileName),
                                   int(m_batch.size()), qPrintable(m_database.errorString()));
    }
    Q_EMIT writeFailed(m_database.errorString());
    return false;
}

bool JournalWriter::keepAsideAndRestart(const QString& reason) {
    // Closed before the rename so that no open connection refers to the file being moved.
    m_database.close();
    m_open = false;
    QString aside;
    if (!keepJournalAside(m_fileName, aside)) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "event journal %s could not be read (%s) nor kept aside",
                                   qPrintable(m_fileName), qPrintable(reason));
        return false;
    }
    Log4CxxPrintWrapper::print(
        getLogger(), Level::getWarn(),
        "event journal %s could not be read (%s) - kept as %s, a new journal is started",
        qPrintable(m_fileName), qPrintable(reason), qPrintable(aside));
    Q_EMIT keptAside(aside);
    return openDatabase();
}

void JournalWriter::applyRetention() {
    if (!m_open)
        return;
    // The cast comes before the multiplication so it is done in 64 bits. Example: 90 days is
    // 7,776,000,000 ms, which does not fit in an int.
    const qint64 oldest = QDateTime::currentMSecsSinceEpoch() - qint64(m_retention.days) * 24 * 3600 * 1000;
    qint64 removed = 0;
    if (!m_database.applyRetention(oldest, m_retention.rows, removed)) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "event journal %s: old events could not be removed (%s)",
                                   qPrintable(m_fileName), qPrintable(m_database.errorString()));
    } else if (removed > 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "event journal %s: %lld old events removed",
                                   qPrintable(m_fileName), static_cast<long long>(removed));
    }
}

// Called on the writer's thread. Qt only lets an object be moved to another thread from the thread
// it lives in.
void JournalWriter::finish(QThread* home) {
    commitNow();
    m_commitTimer.stop();
    m_retentionTimer.stop();
    m_database.close();
    m_open = false;
    moveToThread(home);
}

} // namespace quorix::Application
