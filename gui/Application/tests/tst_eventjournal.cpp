/*
 * Exercises EventJournal, which keeps events in an SQLite file, on a fresh temporary directory per
 * test. Most tests record events, let them reach the file through flush or by destroying the
 * journal, then reopen or query and compare results in the newest-first order queries return.
 * Other tests change the file from outside with raw bytes, a second SQLite connection or a killed
 * writer process. They check that the journal keeps an unreadable file aside, opens a newer schema
 * read-only, or still reads a gapless prefix. Log lines are captured in memory so WARN and INFO
 * messages can be matched exactly.
 */
#include "journal/EventJournal.h"

#include "testsupport/MemoryAppender.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

using quorix::Application::EventJournal;
using quorix::Application::JournalEvent;
using quorix::Application::JournalQuery;
using quorix::Application::JournalRetention;
using Kind = JournalEvent::Kind;
using Severity = JournalEvent::Severity;

namespace {

// Logger the journal writes to; captured WARN and INFO lines are matched against this name.
const std::string loggerName = "quorix.Application.EventJournal";
// Fixed millisecond base for fixture times, so the formatted timestamps in the CSV export are
// predictable.
const qint64 baseTime = 1800000000000; // 2027-01-15

// Builds an event field by field; detail and value default to empty and absent, so a test can
// check that an unset value reads back as std::nullopt.
JournalEvent journalEvent(qint64 time, const QString& unit, Kind kind, Severity severity, const QString& text,
                          const QString& detail = QString(), std::optional<double> value = std::nullopt) {
    JournalEvent e;
    e.time = time;
    e.unit = unit;
    e.kind = kind;
    e.severity = severity;
    e.text = text;
    e.detail = detail;
    e.value = value;
    return e;
}

// Reduces results to their texts in result order, so a whole ordering is compared in one QCOMPARE.
QStringList texts(const std::vector<JournalEvent>& events) {
    QStringList list;
    for (const JournalEvent& e : events)
        list.append(e.text);
    return list;
}

// Runs SQL on the file outside the journal, as another program would.
bool execOn(const QString& fileName, const QStringList& statements) {
    // Stays false if opening fails, and then the && skips every statement; after the first failing
    // statement the rest are skipped as well.
    bool ok = true;
    {
        // A named connection, so it can be removed afterwards by that name without touching the
        // default one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
        db.setDatabaseName(fileName);
        ok = db.open();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            ok = ok && query.exec(statement);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
    return ok;
}

} // namespace

// Qt Test runs each private slot as a test and calls init before each test and each data row, so
// every run starts with an empty directory and a fresh log.
class tst_EventJournal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void eventsSurviveARestart();
    void query_data();
    void query();
    void batchesAreCommittedTogether();
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
    void newerSchemaIsOpenedReadOnly();
    void retentionRemovesTheOldest();
    void killDuringABatchLeavesAReadableJournal();
    void exportsCsv();

private:
    // The file name comes from EventJournal::FILE_NAME, so the tests don't depend on its value.
    QString journalFile() const {
        return m_directory->filePath(QString::fromLatin1(EventJournal::FILE_NAME));
    }
    // Six events of two units, committed and reopened.
    void writeFixture();

    // Replaced by init for each test; the previous directory and its files are removed when the
    // old QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_directory;
    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_EventJournal::init() {
    m_log = quorix::testsupport::configureQuietLogging();
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
}

void tst_EventJournal::writeFixture() {
    // No flush is called; the callers rely on all six events being in the file once this journal
    // is destroyed on return.
    EventJournal journal;
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    // Times rise by 1000 ms per event; events 2 and 6 share the text 'crash limit exceeded'
    // (raised, then cleared), and only events 3 and 5 belong to unit B.
    const JournalEvent events[] = {
        journalEvent(baseTime + 1000, "A", Kind::Connection, Severity::Info, "connected"),
        journalEvent(baseTime + 2000, "A", Kind::AlarmRaised, Severity::Alarm, "crash limit exceeded",
                     "module 1", 97.5),
        journalEvent(baseTime + 3000, "B", Kind::AlarmRaised, Severity::Warning, "limit exceeded", "limit 2",
                     41.25),
        journalEvent(baseTime + 4000, "A", Kind::AlarmAcknowledged, Severity::Info, "acknowledged",
                     "Operator"),
        journalEvent(baseTime + 5000, "B", Kind::SetSwitch, Severity::Info, "set switched", "3"),
        journalEvent(baseTime + 6000, "A", Kind::AlarmCleared, Severity::Alarm, "crash limit exceeded",
                     "module 1", 12.0),
    };
    // A QVERIFY failing inside this helper only returns from the helper; the calling test goes on.
    for (const JournalEvent& e : events)
        QVERIFY(journal.record(e));
}

void tst_EventJournal::eventsSurviveARestart() {
    writeFixture();
    EventJournal journal;
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    // A file created with the current schema opens writable.
    QVERIFY(!journal.isReadOnly());
    std::vector<JournalEvent> events;
    QVERIFY2(journal.query(JournalQuery(), events), qPrintable(journal.errorString()));
    QCOMPARE(events.size(), size_t(6));
    // Newest first, so index 0 is baseTime + 6000 and index 4 is the second event recorded,
    // baseTime + 2000, the only one with value 97.5.
    const JournalEvent& crash = events[4];
    QCOMPARE(crash.time, baseTime + 2000);
    QCOMPARE(crash.unit, QStringLiteral("A"));
    QCOMPARE(crash.kind, Kind::AlarmRaised);
    QCOMPARE(crash.severity, Severity::Alarm);
    QCOMPARE(crash.text, QStringLiteral("crash limit exceeded"));
    QCOMPARE(crash.detail, QStringLiteral("module 1"));
    QCOMPARE(crash.value, std::optional<double>(97.5));
    // Index 5 is the oldest event, 'connected', recorded without a value.
    QCOMPARE(events[5].value, std::nullopt);
    // Ids grow with recording order, so the newest row has the largest id.
    QVERIFY(events[0].id > events[5].id);
}

void tst_EventJournal::query_data() {
    QTest::addColumn<JournalQuery>("query");
    QTest::addColumn<QStringList>("expected");
    // All six texts newest first; every other row expects a subset in this same order.
    const QStringList all = {"crash limit exceeded", "set switched",         "acknowledged",
                             "limit exceeded",       "crash limit exceeded", "connected"};
    QTest::newRow("all, newest first") << JournalQuery() << all;
    JournalQuery unit;
    unit.unit = QStringLiteral("B");
    QTest::newRow("unit") << unit << QStringList{"set switched", "limit exceeded"};
    JournalQuery kind;
    kind.kind = Kind::AlarmRaised;
    QTest::newRow("kind") << kind << QStringList{"limit exceeded", "crash limit exceeded"};
    JournalQuery severity;
    // Warning and Alarm pass and Info doesn't, leaving the events at 6000, 3000 and 2000.
    severity.minimumSeverity = Severity::Warning;
    QTest::newRow("severity") << severity
                              << QStringList{"crash limit exceeded", "limit exceeded",
                                             "crash limit exceeded"};
    JournalQuery range;
    // Both bounds are included, so the events at 4000, 3000 and 2000 match.
    range.from = baseTime + 2000;
    range.to = baseTime + 4000;
    QTest::newRow("time range, inclusive")
        << range << QStringList{"acknowledged", "limit exceeded", "crash limit exceeded"};
    JournalQuery page;
    // Skips the two newest and takes three, which is all.mid(2, 3): acknowledged, limit exceeded,
    // crash limit exceeded.
    page.offset = 2;
    page.limit = 3;
    QTest::newRow("second page") << page << all.mid(2, 3);
    // Filters apply before the limit: unit A with Alarm severity matches 6000 and 2000, and limit
    // 1 keeps the newer, the cleared alarm.
    JournalQuery combined;
    combined.unit = QStringLiteral("A");
    combined.minimumSeverity = Severity::Alarm;
    combined.limit = 1;
    QTest::newRow("unit, severity and limit") << combined << QStringList{"crash limit exceeded"};
    // A filter that matches nothing still succeeds, with an empty result.
    JournalQuery none;
    none.unit = QStringLiteral("C");
    QTest::newRow("unknown unit") << none << QStringList();
}

void tst_EventJournal::query() {
    QFETCH(JournalQuery, query);
    QFETCH(QStringList, expected);
    // init runs before every data row, so the fixture is written into a new directory for each
    // row.
    writeFixture();
    EventJournal journal;
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    std::vector<JournalEvent> events;
    QVERIFY2(journal.query(query, events), qPrintable(journal.errorString()));
    QCOMPARE(texts(events), expected);
}

void tst_EventJournal::batchesAreCommittedTogether() {
    EventJournal journal;
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    // 2000 records with no flush between them; each record call has to accept its event.
    for (int i = 0; i < 2000; ++i)
        QVERIFY(journal.record(
            journalEvent(baseTime + i, "A", Kind::Command, Severity::Info, QString::number(i))));
    // Only after flush is the commit count read; at most two commits for 2000 events means they
    // were batched and not committed one by one.
    journal.flush();
    // The first event starts a commit at once; the rest wait for the next one.
    QVERIFY2(journal.commitCount() <= 2, qPrintable(QString::number(journal.commitCount())));
    std::vector<JournalEvent> events;
    JournalQuery all;
    // Raised above 2000 so every row comes back in one query instead of depending on the default
    // limit.
    all.limit = 5000;
    QVERIFY(journal.query(all, events));
    QCOMPARE(events.size(), size_t(2000));
    // Newest first: the last event recorded, text 1999 at baseTime + 1999, leads.
    QCOMPARE(events.front().text, QStringLiteral("1999"));
}

void tst_EventJournal::unreadableFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("statements");
    // A fixed byte pattern, the same in every run, that is not an SQLite file.
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char(i * 131 + 7);
    QTest::newRow("no database") << garbage << QStringList();
    // SQLite's 16-byte header string followed by the same bytes, so only the header is valid.
    QTest::newRow("damaged header") << QByteArray("SQLite format 3\0", 16) + garbage << QStringList();
    // A valid SQLite database without the journal's tables; content stays empty and the statement
    // creates the file.
    QTest::newRow("another program's database")
        << QByteArray() << QStringList{"CREATE TABLE other (x INTEGER)"};
}

void tst_EventJournal::unreadableFileIsKeptAside() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, statements);
    // Rows without statements write raw bytes; the remaining row builds its database through a
    // separate connection.
    if (statements.isEmpty()) {
        QFile file(journalFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else {
        QVERIFY(execOn(journalFile(), statements));
    }
    // Bytes before opening, to compare with the kept-aside copy.
    QFile original(journalFile());
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    EventJournal journal;
    // Opening still succeeds: the unreadable file is moved aside and a new journal is started in
    // its place.
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    const QString aside = journal.keptAsideFileName();
    // Only the '.unreadable-' prefix after the journal file name is checked, not what follows it.
    QVERIFY2(aside.startsWith(journalFile() + QStringLiteral(".unreadable-")), qPrintable(aside));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    bool logged = false;
    // Only the end of the WARN message is fixed; the reason before ' - kept as' may differ between
    // the three rows.
    for (const auto& line : m_log->events())
        logged =
            logged || (line.level == "WARN" && line.logger == loggerName &&
                       QString::fromStdString(line.message)
                           .endsWith(QStringLiteral(" - kept as %1, a new journal is started").arg(aside)));
    QVERIFY2(logged, m_log->dump().c_str());

    // The new journal holds only what is recorded after the recovery.
    QVERIFY(journal.record(journalEvent(baseTime, "A", Kind::Connection, Severity::Info, "connected")));
    journal.flush();
    std::vector<JournalEvent> events;
    QVERIFY(journal.query(JournalQuery(), events));
    QCOMPARE(texts(events), QStringList{"connected"});
}

void tst_EventJournal::newerSchemaIsOpenedReadOnly() {
    writeFixture();
    // Sets the stored version to 2, above the journal's own version 1 as the expected message
    // shows.
    QVERIFY(execOn(journalFile(), {"UPDATE schema_version SET version = 2"}));
    QFile file(journalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A read-only open must leave these bytes unchanged after close.
    const QByteArray before = file.readAll();
    file.close();

    EventJournal journal;
    // open returns true and still sets errorString to the reason for read-only mode.
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    QVERIFY(journal.isReadOnly());
    QCOMPARE(journal.errorString(), QStringLiteral("schema version 2 is newer than 1"));
    QVERIFY2(m_log->contains("WARN", loggerName,
                             "event journal " + journalFile().toStdString() +
                                 ": schema version 2 is newer than 1 - opened read-only"),
             m_log->dump().c_str());
    // Recording is refused in read-only mode, while the query below still returns the six fixture
    // events.
    QVERIFY(!journal.record(journalEvent(baseTime, "A", Kind::Connection, Severity::Info, "connected")));
    std::vector<JournalEvent> events;
    QVERIFY(journal.query(JournalQuery(), events));
    QCOMPARE(events.size(), size_t(6));
    journal.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void tst_EventJournal::retentionRemovesTheOldest() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // One day in milliseconds; times are taken from the real clock because ages are measured from
    // the current time.
    const qint64 day = 24 * 3600 * 1000;
    {
        EventJournal journal;
        QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
        // Five events 91 days old, a millisecond apart, one 89 days old and 150 current ones;
        // leaving the scope destroys the journal, and the later blocks rely on all 156 being in
        // the file.
        for (int i = 0; i < 5; ++i)
            journal.record(journalEvent(now - 91 * day + i, "A", Kind::Connection, Severity::Info,
                                        QStringLiteral("old %1").arg(i)));
        journal.record(journalEvent(now - 89 * day, "A", Kind::Connection, Severity::Info,
                                    QStringLiteral("kept by age")));
        for (int i = 0; i < 150; ++i)
            journal.record(journalEvent(now + i, "A", Kind::Connection, Severity::Info,
                                        QStringLiteral("new %1").arg(i)));
    }
    {
        EventJournal journal;
        // Set before open. The results show the first field acting as an age limit in days and the
        // second as a count limit; here only the age applies, the five 91-day-old events go and
        // 151 remain.
        journal.setRetention(JournalRetention{90, 1000});
        QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
        journal.flush();
        std::vector<JournalEvent> events;
        JournalQuery all;
        all.limit = 1000;
        QVERIFY(journal.query(all, events));
        QCOMPARE(events.size(), size_t(151));
        // The 89-day-old survivor is the oldest, so it comes last.
        QCOMPARE(events.back().text, QStringLiteral("kept by age"));
        QVERIFY2(m_log->contains("INFO", loggerName,
                                 "event journal " + journalFile().toStdString() + ": 5 old events removed"),
                 m_log->dump().c_str());
    }
    EventJournal journal;
    // Now the count applies: of 151 events the newest 100 stay, new 149 down to new 50, while
    // 'kept by age' and new 0 to new 49 are removed.
    journal.setRetention(JournalRetention{90, 100});
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    journal.flush();
    std::vector<JournalEvent> events;
    JournalQuery all;
    all.limit = 1000;
    QVERIFY(journal.query(all, events));
    QCOMPARE(events.size(), size_t(100));
    QCOMPARE(events.front().text, QStringLiteral("new 149"));
    QCOMPARE(events.back().text, QStringLiteral("new 50"));
}

void tst_EventJournal::killDuringABatchLeavesAReadableJournal() {
    QProcess peer;
    // A helper program built next to this test; it takes the journal file as its argument and
    // prints a 'committed N' line for each commit.
    peer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/journal_writer_peer"));
    peer.setArguments({journalFile()});
    peer.start();
    QVERIFY2(peer.waitForStarted(), qPrintable(peer.errorString()));
    qint64 committed = 0;
    int commits = 0;
    // Reads may end mid-line; pending keeps the unfinished tail until its newline arrives.
    QByteArray pending;
    while (commits < 4) {
        QVERIFY2(peer.waitForReadyRead(10000), peer.readAllStandardError().constData());
        pending += peer.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            QVERIFY2(line.startsWith("committed "), line.constData());
            // mid(10) skips 'committed '; committed keeps the last number reported, which may come
            // from more than four lines if several arrive in one read.
            committed = line.mid(10).toLongLong();
            ++commits;
        }
    }
    ::kill(pid_t(peer.processId()), SIGKILL);
    QVERIFY(peer.waitForFinished(10000));

    EventJournal journal;
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    // The interrupted file has to open as it is, not be kept aside as unreadable.
    QVERIFY(journal.keptAsideFileName().isEmpty());
    std::vector<JournalEvent> events;
    JournalQuery all;
    all.limit = 1000000;
    QVERIFY2(journal.query(all, events), qPrintable(journal.errorString()));
    // Every commit reported is there, and the rows are a gapless prefix of what was recorded.
    QVERIFY2(qint64(events.size()) >= committed,
             qPrintable(QStringLiteral("%1 rows, %2 committed").arg(events.size()).arg(committed)));
    // Newest first with ids from 1 upward, so row i has id size - i and its text names the same
    // number; 3 rows give ids 3, 2, 1.
    for (size_t i = 0; i < events.size(); ++i) {
        const qint64 number = qint64(events.size() - i);
        QCOMPARE(events[i].id, number);
        QCOMPARE(events[i].text, QStringLiteral("event %1").arg(number));
    }
}

void tst_EventJournal::exportsCsv() {
    EventJournal journal;
    QVERIFY2(journal.open(journalFile()), qPrintable(journal.errorString()));
    // A unit starting with '=' and a detail with a comma, quotes and a newline exercise the CSV
    // quoting.
    journal.record(journalEvent(baseTime, "=HYPERLINK(\"x\")", Kind::Export, Severity::Info, "exported",
                                "a,b \"c\"\nd", 1.5));
    journal.record(journalEvent(baseTime + 1, "A", Kind::Command, Severity::Warning, "refused", "-1"));
    journal.flush();
    const QString csv = m_directory->filePath(QStringLiteral("events.csv"));
    QVERIFY2(journal.exportCsv(JournalQuery(), csv), qPrintable(journal.errorString()));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Rows are newest first. A field starting with '=' or '-' gets a leading apostrophe, a field
    // with a comma, quote or newline is quoted with inner quotes doubled, and an absent value
    // leaves the last field empty. Times are ISO in UTC with milliseconds, so baseTime + 1 ends in
    // .001Z.
    QCOMPARE(file.readAll(),
             QByteArray("time,unit,kind,severity,text,detail,value\n"
                        "2027-01-15T08:00:00.001Z,A,command,warning,refused,'-1,\n"
                        "2027-01-15T08:00:00.000Z,\"'=HYPERLINK(\"\"x\"\")\",export,info,exported,"
                        "\"a,b \"\"c\"\"\nd\",1.5\n"));
    // Exporting into a directory that doesn't exist fails and sets errorString.
    QVERIFY(!journal.exportCsv(JournalQuery(), m_directory->filePath(QStringLiteral("missing/events.csv"))));
    QVERIFY(!journal.errorString().isEmpty());
}

// Runs under a QCoreApplication, whose applicationDirPath locates the journal_writer_peer helper.
QTEST_GUILESS_MAIN(tst_EventJournal)
#include "tst_eventjournal.moc"
