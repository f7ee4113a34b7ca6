/*
 * Keeps a file of pinned SSH host-key fingerprints, one "identity algorithm fingerprint" line per
 * unit, and decides whether a key a unit offers matches the one pinned for it. check, accept,
 * forget and knownFingerprint each lock m_mutex and read the whole file into Contents, which holds
 * a list of lines and a parallel list of entries. They work on that copy, and any change is saved
 * by writing every line back, so comments and lines the parser does not understand survive a
 * rewrite. check pins keys on first contact. When a key differs, check keeps the offer in
 * m_offered, so a later accept can store it with its algorithm.
 */
#include "configlet/ssh/HostKeyStore.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringTokenizer>

#include <algorithm>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

const log4cxx::LoggerPtr& logger() {
    static const log4cxx::LoggerPtr instance = log4cxx::Logger::getLogger("quorix.Configlet.HostKeyStore");
    return instance;
}

// Written as the algorithm field when none is known, so every line the store writes still has
// three fields.
const QLatin1String unknownAlgorithm("unknown");

} // namespace

HostKeyStore::HostKeyStore(QString path)
    : m_path(std::move(path)) {}

// One store is shared by every caller for the life of the process; the function-local static is
// built on first use and takes defaultPath() at that moment.
QSharedPointer<HostKeyStore> HostKeyStore::defaultStore() {
    static const QSharedPointer<HostKeyStore> store = QSharedPointer<HostKeyStore>::create(defaultPath());
    return store;
}

QString HostKeyStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorix/unit-host-keys");
}

// Lower-cased so a MAC written in either case maps to one line, e.g. "AA:01" and "aa:01" both
// become "mac:aa:01".
QString HostKeyStore::macIdentity(const QString& macAddress) {
    return QStringLiteral("mac:") + macAddress.toLower();
}

// The address is used as given, with no case folding, so callers must pass one spelling of an
// address to reach the same line.
QString HostKeyStore::ipIdentity(const QString& address) {
    return QStringLiteral("ip:") + address;
}

// Fills entry only for a valid record and otherwise returns false with entry untouched; blank
// lines and "#" comment lines are not records.
bool HostKeyStore::parseLine(QStringView line, Entry& entry) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return false;
    QStringView fields[3];
    int count = 0;
    // Splits on spaces only, and runs of spaces collapse. A tab stays inside a field, where the
    // tab check below rejects it. A fourth field returns false at once, so "ip:a b SHA256:c extra"
    // is refused.
    for (const QStringView field : QStringTokenizer(trimmed, u' ', Qt::SkipEmptyParts)) {
        if (count == 3)
            return false;
        fields[count++] = field;
    }
    if (count != 3)
        return false;
    const bool knownKind = fields[0].startsWith(u"mac:") || fields[0].startsWith(u"ip:");
    // The identity needs a known prefix and at least five characters: "mac:a" passes, "ip:1" does
    // not. The fingerprint needs text after its 7-character "SHA256:" prefix.
    if (!knownKind || fields[0].size() < 5 || !fields[2].startsWith(u"SHA256:") || fields[2].size() == 7)
        return false;
    if (fields[0].contains(u'\t') || fields[1].contains(u'\t') || fields[2].contains(u'\t'))
        return false;
    entry = {fields[0].toString(), fields[1].toString(), fields[2].toString()};
    return true;
}

QString HostKeyStore::path() const {
    return m_path;
}

// knownFingerprint is the identity's own pinned value, empty when it has no line; errorString is
// only set for Unreadable.
HostKeyStore::CheckResult HostKeyStore::check(const QString& identity, const QString& algorithm,
                                              const QString& fingerprint) {
    QMutexLocker locker(&m_mutex);
    CheckResult result;
    Contents contents;
    if (!read(contents, result.errorString)) {
        result.verdict = Verdict::Unreadable;
        return result;
    }
    const qsizetype index = indexOf(contents, identity);
    if (index >= 0)
        result.knownFingerprint = contents.entries.at(index).fingerprint;
    // Built before the verdict because both the recording paths and the Changed path store it.
    const Entry offered{identity, algorithm.isEmpty() ? QString(unknownAlgorithm) : algorithm, fingerprint};
    // An address may have changed hands between units: a key pinned under any identity is known. An address
    // without a key of its own takes it, so that another key offered there later is noticed.
    const auto pinnedElsewhere =
        identity.startsWith(QLatin1String("ip:")) && result.knownFingerprint != fingerprint
            ? std::find_if(contents.entries.cbegin(), contents.entries.cend(),
                           [&](const Entry& entry) { return entry.fingerprint == fingerprint; })
            : contents.entries.cend();
    // Example: an ip: identity with no line of its own offers the key pinned under some mac:
    // identity, so the search finds that entry and the result is Verified. An ip: identity whose
    // own line holds a different key is also Verified this way, and its line is left unchanged.
    if (result.knownFingerprint == fingerprint || pinnedElsewhere != contents.entries.cend()) {
        result.verdict = Verdict::Verified;
        Log4CxxPrintWrapper::print(logger(), Level::getDebug(), "host key of %s verified: %s",
                                   qPrintable(identity), qPrintable(fingerprint));
        // Only an identity without a line gets one here. A failed write is logged inside record
        // and does not change the verdict.
        if (index < 0 && pinnedElsewhere != contents.entries.cend())
            record(contents, offered, QStringLiteral("as known for %1").arg(pinnedElsewhere->identity));
        return result;
    }
    // A differing key is neither trusted nor written; the offer is kept in memory per identity, so
    // accept can reuse its algorithm name.
    if (index >= 0) {
        result.verdict = Verdict::Changed;
        m_offered.insert(identity, offered);
        return result;
    }
    result.verdict = Verdict::FirstContact;
    record(contents, offered, QStringLiteral("on first contact"));
    return result;
}

// Updates the in-memory contents and writes the whole file; a failed write is only logged, so the
// caller's verdict stands.
void HostKeyStore::record(Contents& contents, const Entry& entry, const QString& reason) {
    setEntry(contents, entry);
    QString writeError;
    if (write(contents, writeError)) {
        Log4CxxPrintWrapper::print(logger(), Level::getInfo(), "host key of %s recorded %s: %s %s",
                                   qPrintable(entry.identity), qPrintable(reason),
                                   qPrintable(entry.algorithm), qPrintable(entry.fingerprint));
    } else {
        Log4CxxPrintWrapper::print(logger(), Level::getWarn(),
                                   "could not record the host key of %s in %s: %s",
                                   qPrintable(entry.identity), qPrintable(m_path), qPrintable(writeError));
    }
}

// Pins fingerprint for identity, replacing any earlier key. Returns false, filling errorString
// when it is non-null, if the pair is malformed or the file cannot be read or written.
bool HostKeyStore::accept(const QString& identity, const QString& fingerprint, QString* errorString) {
    QMutexLocker locker(&m_mutex);
    QString error;
    Contents contents;
    Entry entry{identity, QString(unknownAlgorithm), fingerprint};
    // Validates the pair by parsing it as a line with the placeholder algorithm "x", so a
    // malformed identity or fingerprint never reaches the file and the written line always
    // re-reads as a record.
    if (!parseLine(QStringLiteral("%1 x %2").arg(identity, fingerprint), entry)) {
        error = QStringLiteral("not a host key entry: %1 %2").arg(identity, fingerprint);
    } else if (read(contents, error)) {
        const qsizetype index = indexOf(contents, identity);
        const QString previous = index >= 0 ? contents.entries.at(index).fingerprint : QString();
        const Entry offered = m_offered.value(identity);
        // The algorithm comes from the pending Changed offer when it is for this same fingerprint,
        // else from the existing line, else "unknown". With no pending offer, value() gives an
        // empty Entry, whose empty fingerprint never equals one that passed parseLine.
        if (offered.fingerprint == fingerprint)
            entry.algorithm = offered.algorithm;
        else if (index >= 0)
            entry.algorithm = contents.entries.at(index).algorithm;
        else
            entry.algorithm = unknownAlgorithm;
        setEntry(contents, entry);
        if (write(contents, error)) {
            // The pending offer is dropped only once the key is on disk, so after a failed write a
            // retry can still use its algorithm.
            m_offered.remove(identity);
            Log4CxxPrintWrapper::print(logger(), Level::getInfo(),
                                       "host key of %s replaced by the operator: %s (was %s)",
                                       qPrintable(identity), qPrintable(fingerprint), qPrintable(previous));
            return true;
        }
    }
    if (errorString)
        *errorString = error;
    return false;
}

// An identity with no line is reported as an error, not as success.
bool HostKeyStore::forget(const QString& identity, QString* errorString) {
    QMutexLocker locker(&m_mutex);
    QString error;
    Contents contents;
    if (read(contents, error)) {
        const qsizetype index = indexOf(contents, identity);
        if (index < 0) {
            error = QStringLiteral("no host key of %1 in %2").arg(identity, m_path);
        } else {
            // lines and entries are parallel lists, so both lose the same index.
            contents.lines.removeAt(index);
            contents.entries.removeAt(index);
            if (write(contents, error))
                return true;
        }
    }
    if (errorString)
        *errorString = error;
    return false;
}

// Returns an empty string both when the identity has no line and when the file cannot be read.
QString HostKeyStore::knownFingerprint(const QString& identity) {
    QMutexLocker locker(&m_mutex);
    QString error;
    Contents contents;
    if (!read(contents, error))
        return QString();
    const qsizetype index = indexOf(contents, identity);
    return index >= 0 ? contents.entries.at(index).fingerprint : QString();
}

// Appends to contents. A missing file also returns true, leaving contents empty; only open or read
// failures return false.
bool HostKeyStore::read(Contents& contents, QString& errorString) {
    QFile file(m_path);
    if (!file.exists())
        return true; // no store yet: nothing is pinned
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = QStringLiteral("host key store %1 cannot be read: %2").arg(m_path, file.errorString());
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    if (file.error() != QFileDevice::NoError) {
        errorString = QStringLiteral("host key store %1 cannot be read: %2").arg(m_path, file.errorString());
        return false;
    }
    QStringView body(text);
    // Drops the final newline that write adds, so the tokenizer yields no trailing empty line; an
    // empty file returns here with no lines.
    if (body.endsWith(u'\n'))
        body.chop(1);
    if (body.isEmpty())
        return true;
    for (const QStringView line : QStringTokenizer(body, u'\n')) {
        Entry entry;
        // Unparsed lines, comments and blanks are stored too, each with an empty Entry, so indices
        // stay aligned and write puts them back verbatim.
        if (!parseLine(line, entry)) {
            const QStringView trimmed = line.trimmed();
            // m_reportedLines makes each distinct bad line warn once per store object rather than
            // on every read; the log shows at most 200 characters of it.
            if (!trimmed.isEmpty() && !trimmed.startsWith(u'#') &&
                !m_reportedLines.contains(line.toString())) {
                m_reportedLines.insert(line.toString());
                Log4CxxPrintWrapper::print(logger(), Level::getWarn(),
                                           "host key store %s: line not understood, kept as it is: %s",
                                           qPrintable(m_path), qPrintable(line.left(200).toString()));
            }
        }
        contents.lines.append(line.toString());
        contents.entries.append(entry);
    }
    return true;
}

// QSaveFile writes a temporary file and renames it over the store only on commit, so any failure
// leaves the previous file intact.
bool HostKeyStore::write(const Contents& contents, QString& errorString) {
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        errorString = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(m_path);
    // Owner-only permissions are set before any key is written.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        errorString = file.errorString();
        file.cancelWriting();
        return false;
    }
    for (const QString& line : contents.lines) {
        file.write(line.toUtf8());
        // Every line, the last included, ends in a newline, which is the single newline read
        // strips.
        file.write("\n", 1);
    }
    if (!file.commit()) {
        errorString = file.errorString();
        return false;
    }
    return true;
}

// Linear search that returns the first match or -1. Entries of unparsed lines have an empty
// identity, so they match only an empty identity.
qsizetype HostKeyStore::indexOf(const Contents& contents, const QString& identity) {
    for (qsizetype i = 0; i < contents.entries.size(); ++i) {
        if (contents.entries.at(i).identity == identity)
            return i;
    }
    return -1;
}

// Rewrites the identity's line in place in canonical form, or appends one, keeping lines and
// entries aligned.
void HostKeyStore::setEntry(Contents& contents, const Entry& entry) {
    const QString line = QStringLiteral("%1 %2 %3").arg(entry.identity, entry.algorithm, entry.fingerprint);
    const qsizetype index = indexOf(contents, entry.identity);
    if (index >= 0) {
        contents.lines[index] = line;
        contents.entries[index] = entry;
    } else {
        contents.lines.append(line);
        contents.entries.append(entry);
    }
}

} // namespace quorix::Configlet
