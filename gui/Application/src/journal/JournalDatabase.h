#ifndef APPLICATION_JOURNAL_JOURNALDATABASE_H
#define APPLICATION_JOURNAL_JOURNALDATABASE_H

#include "journal/JournalQuery.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace quorix::Application {

// One connection to the journal's SQLite file, used by one thread: schema, batched inserts, paged queries
// and retention.
class JournalDatabase {
public:
    static constexpr int SCHEMA_VERSION = 1;

    enum class Mode { ReadWrite, ReadOnly };
    enum class OpenResult {
        Opened,
        // A schema newer than SCHEMA_VERSION: only reading is safe.
        NewerSchema,
        // Not an SQLite file, damaged, or another program's database.
        Unreadable,
        Failed,
    };

    // The connection name must be unique in the process.
    explicit JournalDatabase(const QString& connectionName);
    ~JournalDatabase();
    JournalDatabase(const JournalDatabase&) = delete;
    JournalDatabase& operator=(const JournalDatabase&) = delete;

    // Creates the schema in a new or empty file (ReadWrite).
    OpenResult open(const QString& fileName, Mode mode);
    void close();
    int schemaVersion() const { return m_schemaVersion; }

    // One transaction; stores nothing on failure.
    bool insert(const std::vector<JournalEvent>& events);
    bool query(const JournalQuery& query, std::vector<JournalEvent>& events);
    // The id of the newest row; 0 for an empty journal or on failure.
    qint64 lastId();
    // Deletes rows older than oldestTime, then the oldest rows beyond maxRows.
    bool applyRetention(qint64 oldestTime, qint64 maxRows, qint64& removed);

    QString errorString() const { return m_errorString; }
    // The last failure says the file is damaged or no database.
    bool lastErrorMeansUnreadable() const { return m_unreadable; }

private:
    OpenResult readSchema(Mode mode);
    bool createSchema();
    bool exec(const char* statement);
    bool fail(const QSqlQuery& query);
    bool fail(const QSqlError& error);

    QString m_connectionName;
    QSqlDatabase m_database;
    QSqlQuery m_insert;
    bool m_insertPrepared = false;
    int m_schemaVersion = 0;
    QString m_errorString;
    bool m_unreadable = false;
};

} // namespace quorix::Application

#endif
