#ifndef APPLICATION_JOURNAL_EVENTJOURNAL_H
#define APPLICATION_JOURNAL_EVENTJOURNAL_H

#include "application/application_export.h"
#include "journal/JournalEvent.h"
#include "journal/JournalQuery.h"
#include "journal/JournalRetention.h"

#include <QObject>

#include <log4cxx/logger.h>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

namespace quorix::Application {

class JournalDatabase;
class JournalQueue;
class JournalWriter;

// The persistent record of alarms, connection changes, set switches, commands and exports: an SQLite file
// in WAL mode, written by a thread of its own in batched transactions, so that recording never waits on
// the disk. An unreadable file is kept aside and a new one started; a file of a newer program is opened
// read-only. Queries and the export run on the owner's thread and see what has been committed.
class APPLICATION_EXPORT EventJournal : public QObject {
    Q_OBJECT

public:
    static constexpr const char* FILE_NAME = "events.sqlite";
    // Events waiting for the writer; beyond this they are dropped and counted.
    static constexpr size_t QUEUE_CAPACITY = 100000;

    explicit EventJournal(QObject* parent = nullptr);
    // Writes what was recorded.
    ~EventJournal() override;

    // Takes effect at the next open().
    void setRetention(const JournalRetention& retention) { m_retention = retention; }
    bool open(const QString& fileName);
    // Writes what was recorded, then closes.
    void close();

    bool isOpen() const { return m_open; }
    bool isReadOnly() const { return m_open && !m_writer; }
    QString fileName() const { return m_fileName; }
    // Why open() failed, or why the journal is read-only.
    QString errorString() const { return m_errorString; }
    // Where the unreadable file found at open() was kept; empty when there was none.
    QString keptAsideFileName() const { return m_keptAsideFileName; }

    // From any thread while the journal is open. False when it is closed, read-only or its queue is full.
    bool record(JournalEvent event);
    // Blocks until everything recorded so far is written.
    void flush();
    quint64 commitCount() const { return m_commits.load(std::memory_order_relaxed); }

    bool query(const JournalQuery& query, std::vector<JournalEvent>& events);
    // Every row the query matches (its offset and limit aside), newest first, as CSV.
    bool exportCsv(const JournalQuery& query, const QString& fileName);

Q_SIGNALS:
    // Emitted on the writer's thread.
    void committed(int rows);
    void writeFailed(const QString& errorString);

private:
    bool openReader();
    void startWriter();
    void reopenReader();
    static const log4cxx::LoggerPtr& getLogger();

    JournalRetention m_retention;
    QString m_fileName;
    QString m_errorString;
    QString m_keptAsideFileName;
    bool m_open = false;
    std::unique_ptr<JournalDatabase> m_reader;
    const std::unique_ptr<JournalQueue> m_queue;
    std::atomic<bool> m_accepting{false};
    std::atomic<quint64> m_commits{0};
    QThread* m_thread = nullptr;
    JournalWriter* m_writer = nullptr;
};

} // namespace quorix::Application

#endif
