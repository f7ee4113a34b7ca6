/*
 * Runs one journal as a reader database on the caller's thread plus a JournalWriter on its own
 * QThread, fed through a JournalQueue. open() closes any previous journal, opens the reader and,
 * unless the schema is newer than this code knows, starts the writer. record() pushes events and
 * wakes the writer only on the push that reports QueuedFirst. close() blocks until the writer has
 * finished, then stops its thread. Queries and CSV export read through the reader.
 */
#include "journal/EventJournal.h"

#include "journal/JournalAside.h"
#include "journal/JournalDatabase.h"
#include "journal/JournalQueue.h"
#include "journal/JournalWriter.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QDateTime>
#include <QSaveFile>
#include <QThread>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

// The counter is shared and atomic, and it increments before use, so names run
// quorix.EventJournal.1.read, quorix.EventJournal.2.write, and so on, never repeating within a
// process.
QString nextConnectionName(const char* role) {
    static std::atomic<int> next{0};
    return QStringLiteral("quorix.EventJournal.%1.%2").arg(++next).arg(QLatin1String(role));
}

// Quoted where needed; a text that a spreadsheet would take for a formula gets a leading apostrophe.
void appendCsvField(QByteArray& line, const QString& text) {
    // Example: =SUM(A1) becomes '=SUM(A1), and a text holding a comma or a quote is wrapped in
    // quotes with each inner quote doubled.
    QString field = text;
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    line += field.toUtf8();
}

} // namespace

EventJournal::EventJournal(QObject* parent)
    : QObject(parent)
    , m_queue(std::make_unique<JournalQueue>(QUEUE_CAPACITY)) {}

// Closing here stops the writer thread before the members it uses are destroyed.
EventJournal::~EventJournal() {
    close();
}

const log4cxx::LoggerPtr& EventJournal::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.EventJournal");
    return logger;
}

// The old journal is closed first, so no writer from it outlives the switch. A journal with a
// newer schema still counts as open but has no writer, so record() refuses events for it.
bool EventJournal::open(const QString& fileName) {
    close();
    m_fileName = fileName;
    m_errorString.clear();
    m_keptAsideFileName.clear();
    if (!openReader())
        return false;
    m_open = true;
    if (m_reader->schemaVersion() > JournalDatabase::SCHEMA_VERSION) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "event journal %s: %s - opened read-only",
                                   qPrintable(m_fileName), qPrintable(m_errorString));
        return true;
    }
    startWriter();
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "event journal %s opened",
                               qPrintable(m_fileName));
    return true;
}

// An unreadable file is renamed aside and the open is retried, creating a fresh journal. A newer
// schema is retried read-only, and its error stays in m_errorString for open() to log.
bool EventJournal::openReader() {
    m_reader = std::make_unique<JournalDatabase>(nextConnectionName("read"));
    JournalDatabase::OpenResult result = m_reader->open(m_fileName, JournalDatabase::Mode::ReadWrite);
    if (result == JournalDatabase::OpenResult::Unreadable) {
        const QString reason = m_reader->errorString();
        m_reader->close();
        if (!keepJournalAside(m_fileName, m_keptAsideFileName)) {
            m_errorString = QStringLiteral("event journal %1 could not be read (%2) nor kept aside")
                                .arg(m_fileName, reason);
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "%s", qPrintable(m_errorString));
            m_keptAsideFileName.clear();
            m_reader.reset();
            return false;
        }
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getWarn(),
            "event journal %s could not be read (%s) - kept as %s, a new journal is started",
            qPrintable(m_fileName), qPrintable(reason), qPrintable(m_keptAsideFileName));
        // The retry's result goes through the same checks below as a first attempt.
        result = m_reader->open(m_fileName, JournalDatabase::Mode::ReadWrite);
    }
    if (result == JournalDatabase::OpenResult::NewerSchema) {
        m_errorString = m_reader->errorString();
        result = m_reader->open(m_fileName, JournalDatabase::Mode::ReadOnly);
        // Still NewerSchema on the read-only open is taken as a usable read-only journal.
        if (result == JournalDatabase::OpenResult::NewerSchema)
            return true;
    }
    if (result != JournalDatabase::OpenResult::Opened) {
        m_errorString = QStringLiteral("event journal %1 could not be opened (%2)")
                            .arg(m_fileName, m_reader->errorString());
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "%s", qPrintable(m_errorString));
        m_reader.reset();
        return false;
    }
    return true;
}

// The writer has no parent so it can move to the new thread; close() deletes it.
// JournalWriter::start runs on that thread once it starts.
void EventJournal::startWriter() {
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("EventJournal"));
    m_writer = new JournalWriter(m_fileName, nextConnectionName("write"), *m_queue, m_retention);
    m_writer->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_writer, &JournalWriter::start);
    // A direct connection runs this lambda on the writer's thread, which is why the commit counter
    // is atomic.
    connect(
        m_writer, &JournalWriter::committed, this,
        [this](int rows) {
            m_commits.fetch_add(1, std::memory_order_relaxed);
            Q_EMIT committed(rows);
        },
        Qt::DirectConnection);
    connect(m_writer, &JournalWriter::writeFailed, this, &EventJournal::writeFailed);
    // When the writer puts the file aside, the reader opens the journal again.
    connect(m_writer, &JournalWriter::keptAside, this, &EventJournal::reopenReader);
    // Set before the thread starts, so events recorded meanwhile wait in the queue and are taken
    // up once its event loop runs.
    m_accepting = true;
    m_thread->start();
}

void EventJournal::reopenReader() {
    // The result is ignored; on failure later queries report the reader's error.
    if (m_reader)
        m_reader->open(m_fileName, JournalDatabase::Mode::ReadWrite);
}

// Accepting stops first so no event enters the queue while the writer finishes. The blocking
// invoke waits for finish() on the writer's thread, so close() must not be called from that
// thread. The thread is stopped and joined before anything is deleted.
void EventJournal::close() {
    m_accepting = false;
    if (m_writer) {
        QMetaObject::invokeMethod(
            m_writer, [writer = m_writer, home = thread()] { writer->finish(home); },
            Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
        delete m_writer;
        m_writer = nullptr;
        delete m_thread;
        m_thread = nullptr;
    }
    m_reader.reset();
    m_open = false;
}

// A time of 0 means now, in milliseconds since the epoch. False means the event was dropped,
// because the journal is not accepting or the queue is full.
bool EventJournal::record(JournalEvent event) {
    if (!m_accepting.load(std::memory_order_acquire))
        return false;
    if (event.time == 0)
        event.time = QDateTime::currentMSecsSinceEpoch();
    switch (m_queue->push(std::move(event))) {
    case JournalQueue::Push::Full:
        return false;
    case JournalQueue::Push::QueuedFirst:
        // Only the push into an empty queue wakes the writer; later pushes ride on the commit
        // already scheduled.
        QMetaObject::invokeMethod(m_writer, &JournalWriter::scheduleCommit, Qt::QueuedConnection);
        return true;
    case JournalQueue::Push::Queued:
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

void EventJournal::flush() {
    // Blocks until the writer has committed what is queued; does nothing when there is no writer,
    // as for a read-only journal.
    if (m_writer)
        QMetaObject::invokeMethod(m_writer, &JournalWriter::commitNow, Qt::BlockingQueuedConnection);
}

bool EventJournal::query(const JournalQuery& query, std::vector<JournalEvent>& events) {
    // Cleared even when the query fails, so a caller never sees stale rows.
    events.clear();
    if (!m_reader) {
        m_errorString = QStringLiteral("the event journal is not open");
        return false;
    }
    if (!m_reader->query(query, events)) {
        m_errorString = m_reader->errorString();
        return false;
    }
    return true;
}

// QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed export
// leaves any existing file untouched. Pages of 1000 rows are read until one comes back short: 2500
// rows take pages of 1000, 1000 and 500.
bool EventJournal::exportCsv(const JournalQuery& query, const QString& fileName) {
    if (!m_reader) {
        m_errorString = QStringLiteral("the event journal is not open");
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorString = file.errorString();
        return false;
    }
    file.write("time,unit,kind,severity,text,detail,value\n");
    JournalQuery page = query;
    // Rows written during the export would shift the pages.
    page.maxId = qMin(query.maxId, m_reader->lastId());
    page.offset = 0;
    page.limit = 1000;
    std::vector<JournalEvent> events;
    QByteArray line;
    do {
        events.clear();
        if (!m_reader->query(page, events)) {
            m_errorString = m_reader->errorString();
            file.cancelWriting();
            return false;
        }
        for (const JournalEvent& event : events) {
            // The time is written in UTC in ISO 8601 form with milliseconds.
            line = QDateTime::fromMSecsSinceEpoch(event.time, Qt::UTC).toString(Qt::ISODateWithMs).toUtf8();
            line += ',';
            appendCsvField(line, event.unit);
            line += ',';
            line += JournalEvent::kindName(event.kind);
            line += ',';
            line += JournalEvent::severityName(event.severity);
            line += ',';
            appendCsvField(line, event.text);
            line += ',';
            appendCsvField(line, event.detail);
            line += ',';
            // An event without a value leaves the last column empty; a value is written with up to
            // 15 significant digits.
            if (event.value)
                line += QByteArray::number(*event.value, 'g', 15);
            line += '\n';
            file.write(line);
        }
        page.offset += page.limit;
    } while (events.size() == size_t(page.limit));
    // Only here does the export replace the target file.
    if (!file.commit()) {
        m_errorString = file.errorString();
        return false;
    }
    return true;
}

} // namespace quorix::Application
