#ifndef CONFIGLET_SSH_HOSTKEYSTORE_H
#define CONFIGLET_SSH_HOSTKEYSTORE_H

#include "configlet/configlet_export.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSharedPointer>
#include <QString>

namespace quorix::Configlet {

// The host keys of units, pinned at first contact: one line per unit,
// "<identity> <algorithm> <fingerprint>", e.g. "mac:00:1b:2c:3d:4e:5f ssh-ed25519 SHA256:...".
// The identity is "mac:" and the lower-case MAC address where the caller knows it, else "ip:" and the
// address. The file is read at every check, so programs sharing it see each other's entries; it is
// written atomically with mode 0600. Thread-safe.
class CONFIGLET_EXPORT HostKeyStore {
public:
    enum class Verdict {
        Verified,     // the pinned key
        FirstContact, // no key pinned: the offered one is pinned now (or could not be written)
        Changed,      // another key is pinned: refuse the unit
        Unreadable    // the store exists but cannot be read: refuse the unit
    };

    struct CheckResult {
        Verdict verdict = Verdict::Unreadable;
        QString knownFingerprint;
        QString errorString;
    };

    struct Entry {
        QString identity;
        QString algorithm;
        QString fingerprint;
    };

    explicit HostKeyStore(QString path);

    // The store shared by every program of the project, in the user's data location.
    static QSharedPointer<HostKeyStore> defaultStore();
    static QString defaultPath();
    static QString macIdentity(const QString& macAddress);
    static QString ipIdentity(const QString& address);
    // One line of the file; false for comments, blank and malformed lines.
    static bool parseLine(QStringView line, Entry& entry);

    QString path() const;

    CheckResult check(const QString& identity, const QString& algorithm, const QString& fingerprint);
    // Pins exactly this fingerprint for the identity, replacing what was pinned.
    bool accept(const QString& identity, const QString& fingerprint, QString* errorString = nullptr);
    bool forget(const QString& identity, QString* errorString = nullptr);
    // The pinned fingerprint, empty when none is pinned or the store cannot be read.
    QString knownFingerprint(const QString& identity);

private:
    struct Contents {
        QStringList lines;
        QList<Entry> entries; // parallel to lines; an empty identity marks a line that is no entry
    };

    bool read(Contents& contents, QString& errorString);
    bool write(const Contents& contents, QString& errorString);
    static qsizetype indexOf(const Contents& contents, const QString& identity);
    void setEntry(Contents& contents, const Entry& entry);
    // Pins entry and writes the store; the log line names reason.
    void record(Contents& contents, const Entry& entry, const QString& reason);

    const QString m_path;
    QMutex m_mutex;
    // Malformed lines warned about once each.
    QSet<QString> m_reportedLines;
    // The key each identity last offered in vain, so that accepting a fingerprint keeps its algorithm.
    QHash<QString, Entry> m_offered;
};

} // namespace quorix::Configlet

#endif
