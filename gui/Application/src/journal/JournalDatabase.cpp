/*
 * Wraps one Qt SQL connection to the journal's SQLite file. open checks the schema, or creates it,
 * and switches writers to WAL. insert writes a batch in one transaction with a statement prepared
 * once, query builds a filtered and paged SELECT, and applyRetention deletes rows by age and then
 * by count. Every failure passes through fail, which keeps the error text and records whether
 * SQLite called the file damaged or no database. open uses that flag to choose Unreadable over
 * Failed, and callers read it through lastErrorMeansUnreadable.
 */
#include "journal/JournalDatabase.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>

namespace quorix::Application {

namespace {

// SQLite's result codes for a damaged file and for a file that is no database.
const QString corruptCode = QStringLiteral("11");
const QString notADatabaseCode = QStringLiteral("26");

// createSchema runs these in order inside one transaction. The last statement stores version 1,
// while createSchema sets m_schemaVersion to SCHEMA_VERSION, so the two must stay equal.
const char* const schemaStatements[] = {
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "CREATE TABLE events (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, unit TEXT NOT NULL, "
    "kind INTEGER NOT NULL, severity INTEGER NOT NULL, text TEXT NOT NULL, detail TEXT NOT NULL, value REAL)",
    "CREATE INDEX events_unit_time ON events (unit, time)",
    "CREATE INDEX events_kind ON events (kind)",
    "CREATE INDEX events_time ON events (time)",
    "INSERT INTO schema_version (version) VALUES (1)",
};

// A null string would be bound as NULL.
const QString& notNull(const QString& text) {
    // A reference to a function-local static is returned, so the result stays valid after the
    // call.
    static const QString empty = QStringLiteral("");
    return text.isNull() ? empty : text;
}

} // namespace

JournalDatabase::JournalDatabase(const QString& connectionName)
    : m_connectionName(connectionName) {}

JournalDatabase::~JournalDatabase() {
    close();
}

JournalDatabase::OpenResult JournalDatabase::open(const QString& fileName, Mode mode) {
    // Closing first lets open be called again on the same object, because the named connection is
    // removed before addDatabase uses the name again.
    close();
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!m_database.isValid()) {
        m_errorString = QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return OpenResult::Failed;
    }
    m_database.setDatabaseName(fileName);
    // The busy timeout lets a statement wait up to 5000 ms for a lock held by another connection
    // instead of failing at once.
    m_database.setConnectOptions(mode == Mode::ReadOnly
                                     ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_database.open()) {
        fail(m_database.lastError());
        return OpenResult::Failed;
    }
    return readSchema(mode);
}

JournalDatabase::OpenResult JournalDatabase::readSchema(Mode mode) {
    QSqlQuery tables(m_database);
    // This is the first statement that reads the file, so a file that is no database or is damaged
    // fails here. Its code then marks it unreadable.
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        fail(tables);
        return m_unreadable ? OpenResult::Unreadable : OpenResult::Failed;
    }
    QStringList names;
    while (tables.next())
        names.append(tables.value(0).toString());
    // Releases the result set before more statements, or createSchema's transaction, run on the
    // connection.
    tables.finish();
    // No tables means a new or empty file. ReadOnly cannot create the schema, so it reports Failed
    // rather than Unreadable.
    if (names.isEmpty()) {
        if (mode == Mode::ReadOnly) {
            m_errorString = QStringLiteral("the file holds no journal");
            return OpenResult::Failed;
        }
        if (!createSchema())
            return OpenResult::Failed;
    } else {
        // Tables exist but not both journal tables: another program's database, reported as
        // Unreadable.
        if (!names.contains(QStringLiteral("schema_version")) || !names.contains(QStringLiteral("events"))) {
            m_errorString = QStringLiteral("the database holds no event journal");
            m_unreadable = true;
            return OpenResult::Unreadable;
        }
        QSqlQuery version(m_database);
        // MAX over an empty schema_version still yields one NULL row. toInt turns it into 0, which
        // the check below reports as unreadable.
        if (!version.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !version.next()) {
            fail(version);
            return m_unreadable ? OpenResult::Unreadable : OpenResult::Failed;
        }
        m_schemaVersion = version.value(0).toInt();
        if (m_schemaVersion > SCHEMA_VERSION) {
            m_errorString =
                QStringLiteral("schema version %1 is newer than %2").arg(m_schemaVersion).arg(SCHEMA_VERSION);
            return OpenResult::NewerSchema;
        }
        if (m_schemaVersion < 1) {
            m_errorString = QStringLiteral("the journal has no schema version");
            m_unreadable = true;
            return OpenResult::Unreadable;
        }
    }
    // WAL: readers never wait for the writer; NORMAL loses no commit when the process dies.
    if (mode == Mode::ReadWrite &&
        !(exec("PRAGMA journal_mode = WAL") && exec("PRAGMA synchronous = NORMAL")))
        return m_unreadable ? OpenResult::Unreadable : OpenResult::Failed;
    return OpenResult::Opened;
}

bool JournalDatabase::createSchema() {
    // A failure inside the transaction leaves the file without tables, so the next ReadWrite open
    // tries to create the schema again.
    if (!m_database.transaction())
        return fail(m_database.lastError());
    for (const char* statement : schemaStatements) {
        if (!exec(statement)) {
            m_database.rollback();
            return false;
        }
    }
    if (!m_database.commit())
        return fail(m_database.lastError());
    m_schemaVersion = SCHEMA_VERSION;
    return true;
}

void JournalDatabase::close() {
    if (!m_database.isValid())
        return;
    // The prepared insert is dropped before the connection closes. The flag is reset so that the
    // next insert prepares it again on whatever connection is open then.
    m_insert = QSqlQuery();
    m_insertPrepared = false;
    m_database.close();
    // Replaces the handle with an empty one, so that no QSqlDatabase held here still refers to the
    // connection when removeDatabase runs.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool JournalDatabase::insert(const std::vector<JournalEvent>& events) {
    if (!m_database.transaction())
        return fail(m_database.lastError());
    // Prepared on the first insert after an open and reused for every later batch until close.
    if (!m_insertPrepared) {
        m_insert = QSqlQuery(m_database);
        if (!m_insert.prepare(
                QStringLiteral("INSERT INTO events (time, unit, kind, severity, text, detail, value) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"))) {
            fail(m_insert);
            m_database.rollback();
            return false;
        }
        m_insertPrepared = true;
    }
    // The positional binds follow the column order of the prepared INSERT.
    for (const JournalEvent& event : events) {
        m_insert.bindValue(0, event.time);
        m_insert.bindValue(1, notNull(event.unit));
        m_insert.bindValue(2, int(event.kind));
        m_insert.bindValue(3, int(event.severity));
        m_insert.bindValue(4, notNull(event.text));
        m_insert.bindValue(5, notNull(event.detail));
        // An absent value is bound as a null QVariant, which is stored as SQL NULL; query reads it
        // back through isNull(7).
        m_insert.bindValue(6, event.value ? QVariant(*event.value) : QVariant());
        if (!m_insert.exec()) {
            fail(m_insert);
            m_database.rollback();
            return false;
        }
    }
    // A failed commit is rolled back so the connection does not stay inside an open transaction.
    if (!m_database.commit()) {
        fail(m_database.lastError());
        m_database.rollback();
        return false;
    }
    return true;
}

bool JournalDatabase::query(const JournalQuery& query, std::vector<JournalEvent>& events) {
    QString statement =
        QStringLiteral("SELECT id, time, unit, kind, severity, text, detail, value FROM events "
                       "WHERE time >= ? AND time <= ? AND id <= ?");
    // Each optional filter appends its clause here and its bind below, in the same order, and the
    // running index counts them. Example: with unit and minimumSeverity set, the binds are from 0,
    // to 1, maxId 2, unit 3, severity 4, limit 5 and offset 6.
    if (!query.unit.isEmpty())
        statement += QStringLiteral(" AND unit = ?");
    if (query.kind)
        statement += QStringLiteral(" AND kind = ?");
    if (query.minimumSeverity)
        statement += QStringLiteral(" AND severity >= ?");
    // id breaks ties between rows with equal times, so consecutive pages neither overlap nor skip
    // rows.
    statement += QStringLiteral(" ORDER BY time DESC, id DESC LIMIT ? OFFSET ?");
    QSqlQuery select(m_database);
    select.setForwardOnly(true);
    if (!select.prepare(statement))
        return fail(select);
    int index = 0;
    select.bindValue(index++, query.from);
    select.bindValue(index++, query.to);
    select.bindValue(index++, query.maxId);
    if (!query.unit.isEmpty())
        select.bindValue(index++, query.unit);
    if (query.kind)
        select.bindValue(index++, int(*query.kind));
    if (query.minimumSeverity)
        select.bindValue(index++, int(*query.minimumSeverity));
    // A negative limit or offset is clamped to 0, and a limit of 0 returns no rows.
    select.bindValue(index++, qMax(0, query.limit));
    select.bindValue(index++, qMax(0, query.offset));
    if (!select.exec())
        return fail(select);
    while (select.next()) {
        JournalEvent event;
        event.id = select.value(0).toLongLong();
        event.time = select.value(1).toLongLong();
        event.unit = select.value(2).toString();
        // Stored numbers outside the enum are clamped into range. Example: a kind of 9 is read as
        // KIND_COUNT - 1, which is Export.
        event.kind = JournalEvent::Kind(qBound(0, select.value(3).toInt(), JournalEvent::KIND_COUNT - 1));
        // Severities above Alarm are read as Alarm, and negative ones as Info.
        event.severity =
            JournalEvent::Severity(qBound(0, select.value(4).toInt(), int(JournalEvent::Severity::Alarm)));
        event.text = select.value(5).toString();
        event.detail = select.value(6).toString();
        if (!select.isNull(7))
            event.value = select.value(7).toDouble();
        events.push_back(std::move(event));
    }
    return true;
}

qint64 JournalDatabase::lastId() {
    QSqlQuery last(m_database);
    // On an empty table MAX(id) gives NULL, which toLongLong turns into 0, the same value returned
    // on failure.
    if (!last.exec(QStringLiteral("SELECT MAX(id) FROM events")) || !last.next()) {
        fail(last);
        return 0;
    }
    return last.value(0).toLongLong();
}

bool JournalDatabase::applyRetention(qint64 oldestTime, qint64 maxRows, qint64& removed) {
    removed = 0;
    QSqlQuery byAge(m_database);
    // The prepare result is not checked. A failed prepare surfaces as the exec failure below.
    byAge.prepare(QStringLiteral("DELETE FROM events WHERE time < ?"));
    byAge.bindValue(0, oldestTime);
    if (!byAge.exec())
        return fail(byAge);
    removed += byAge.numRowsAffected();
    // Rows are numbered in the order they were written: the lowest ids are the oldest.
    QSqlQuery byCount(m_database);
    // The subquery finds the id maxRows places below the newest, and every row at or below it is
    // deleted. Example: with ids 1 to 10 and maxRows 3, OFFSET 3 gives id 7, so ids 1 to 7 go and
    // 8, 9 and 10 stay. With no more rows than maxRows the subquery is empty, the comparison is
    // NULL and nothing is deleted. A maxRows of 0 deletes every row.
    byCount.prepare(QStringLiteral(
        "DELETE FROM events WHERE id <= (SELECT id FROM events ORDER BY id DESC LIMIT 1 OFFSET ?)"));
    byCount.bindValue(0, maxRows);
    if (!byCount.exec())
        return fail(byCount);
    removed += byCount.numRowsAffected();
    return true;
}

bool JournalDatabase::exec(const char* statement) {
    QSqlQuery query(m_database);
    // The statement text is read as Latin-1, so only plain ASCII statements are passed here.
    if (!query.exec(QString::fromLatin1(statement)))
        return fail(query);
    return true;
}

bool JournalDatabase::fail(const QSqlQuery& query) {
    return fail(query.lastError());
}

bool JournalDatabase::fail(const QSqlError& error) {
    m_errorString = error.text();
    // Each failure overwrites both the text and the flag, so a later failure of another kind
    // clears an earlier unreadable mark.
    m_unreadable = error.nativeErrorCode() == corruptCode || error.nativeErrorCode() == notADatabaseCode;
    return false;
}

} // namespace quorix::Application
