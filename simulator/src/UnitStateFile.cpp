/*
 * Keeps a unit's profile in a text file of key=value lines. read loads at most MAX_SIZE bytes,
 * hands each line to apply to fill a UnitProfile, and logs a warning about the lines it skipped.
 * write serializes the profile and commits it through QSaveFile. Both record the bytes last read
 * or written in m_seen, so once watch has registered the folder and the file, onPathChanged emits
 * changed only when the content on disk differs from those bytes.
 */
#include "unitsim/UnitStateFile.h"

#include "unitsim/UnitProfile.h"

#include <logtap/EscapedText.h>
#include <logtap/Log4CxxPrintWrapper.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorix::Simulator {

namespace {

// The limit counts UTF-8 bytes, not characters, so a 33-byte bundle_version is rejected and its
// line is counted as ignored.
constexpr int MAX_BUNDLE_BYTES = 32;

// One line per value: control characters cannot start a line of their own.
QByteArray oneLine(const QString& text) {
    // Every control byte becomes a space, so a value like "a\nb" is written as "a b" and cannot
    // add a second key line; UTF-8 continuation bytes are at least 0x80 and pass unchanged.
    QByteArray bytes = text.toUtf8();
    for (char& byte : bytes) {
        if (quint8(byte) < 0x20 || byte == 0x7F)
            byte = ' ';
    }
    return bytes;
}

bool toNumber(const QString& text, uint maximum, uint* value) {
    bool ok = false;
    *value = text.toUInt(&ok);
    // The parsed number is stored even when it exceeds the maximum, but callers only use it when
    // this returns true; "70000" against 0xFFFF returns false.
    return ok && *value <= maximum;
}

bool isIPv4(const QString& text) {
    return QHostAddress(text).protocol() == QAbstractSocket::IPv4Protocol;
}

// Applies one key; false when the key is unknown or the value invalid.
bool apply(const QString& key, const QString& value, UnitProfile* profile) {
    uint number = 0;
    if (key == QLatin1String("name") && !value.isEmpty())
        profile->name = value;
    else if (key == QLatin1String("module_address") && toNumber(value, 0xFFFF, &number))
        profile->moduleAddress = quint16(number);
    else if (key == QLatin1String("profibus_address") && toNumber(value, 0xFFFF, &number))
        profile->profibusAddress = quint16(number);
    else if (key == QLatin1String("bundle_version") && !value.isEmpty() &&
             value.toUtf8().size() <= MAX_BUNDLE_BYTES)
        profile->bundleVersion = value;
    else if (key == QLatin1String("addressing") &&
             (value == QLatin1String("static") || value == QLatin1String("dhcp")))
        profile->staticAddressing = value == QLatin1String("static");
    else if (key == QLatin1String("address") && isIPv4(value) &&
             UnitProfile::isUnitAddress(QHostAddress(value)))
        profile->address = QHostAddress(value);
    else if (key == QLatin1String("prefix") && toNumber(value, 32, &number))
        profile->prefixLength = quint16(number);
    else if (key == QLatin1String("mask") && isIPv4(value))
        profile->subnetMask = value;
    else if (key == QLatin1String("gateway") && isIPv4(value))
        profile->gateway = value;
    else
        return false;
    return true;
}

} // namespace

UnitStateFile::UnitStateFile(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path) {
    // The directory signal catches the file being created or replaced, while the file signal
    // catches edits made in place.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &UnitStateFile::onPathChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &UnitStateFile::onPathChanged);
}

QByteArray UnitStateFile::load() {
    QFile file(m_path);
    if (!file.exists()) {
        m_errorString.clear();
        // A missing file yields empty, non-null bytes with no error, so read leaves the profile
        // unchanged and still succeeds.
        return QByteArray("");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = file.errorString();
        return QByteArray();
    }
    // Asking for one byte past the limit detects an oversized file without reading all of it.
    const QByteArray content = file.read(MAX_SIZE + 1);
    if (content.size() > MAX_SIZE) {
        m_errorString = QStringLiteral("larger than %1 bytes").arg(MAX_SIZE);
        return QByteArray();
    }
    m_errorString.clear();
    // An empty file can read back as a null array; it is normalized so that a null result only
    // ever means an error.
    return content.isNull() ? QByteArray("") : content;
}

bool UnitStateFile::read(UnitProfile* profile) {
    const QByteArray content = load();
    if (content.isNull()) {
        m_errorString = QStringLiteral("cannot read state file %1: %2").arg(m_path, m_errorString);
        return false;
    }
    // The content is recorded before parsing, so a later notification for the same bytes does not
    // emit changed.
    m_seen = content;
    QByteArray firstIgnored;
    const int ignored = parse(content, profile, &firstIgnored);
    if (ignored > 0)
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getWarn(),
            "state file %s: %d invalid line(s) ignored, the first: %s", m_path.toUtf8().constData(), ignored,
            quorix::format::escapeControlCharacters(QString::fromUtf8(firstIgnored)).toUtf8().constData());
    return true;
}

int UnitStateFile::parse(const QByteArray& content, UnitProfile* profile, QByteArray* firstIgnored) {
    int ignored = 0;
    for (const QByteArray& raw : content.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int separator = line.indexOf('=');
        // Requiring the separator to be past position 0 rejects an empty key, so "=x" is counted
        // as ignored.
        if (separator > 0 && apply(QString::fromUtf8(line.left(separator).trimmed()),
                                   QString::fromUtf8(line.mid(separator + 1).trimmed()), profile))
            continue;
        // The post-increment is zero only for the first rejected line, so only that line is kept,
        // cut to 80 bytes.
        if (ignored++ == 0 && firstIgnored)
            *firstIgnored = line.left(80);
    }
    return ignored;
}

QByteArray UnitStateFile::serialize(const UnitProfile& profile) {
    QByteArray text;
    // Each text value passes through oneLine and the rest are numbers or fixed words, so the
    // output has exactly nine lines.
    text += "name=" + oneLine(profile.name) + '\n';
    text += "module_address=" + QByteArray::number(profile.moduleAddress) + '\n';
    text += "profibus_address=" + QByteArray::number(profile.profibusAddress) + '\n';
    text += "bundle_version=" + oneLine(profile.bundleVersion) + '\n';
    text += QByteArray("addressing=") + (profile.staticAddressing ? "static" : "dhcp") + '\n';
    text += "address=" + profile.address.toString().toLatin1() + '\n';
    text += "prefix=" + QByteArray::number(profile.prefixLength) + '\n';
    text += "mask=" + oneLine(profile.subnetMask) + '\n';
    text += "gateway=" + oneLine(profile.gateway) + '\n';
    return text;
}

bool UnitStateFile::write(const UnitProfile& profile) {
    const QByteArray text = serialize(profile);
    QSaveFile file(m_path);
    // QSaveFile replaces the target only on commit, so a failed open, a short write or a failed
    // commit leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        m_errorString = QStringLiteral("cannot write state file %1: %2").arg(m_path, file.errorString());
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "%s",
                                            m_errorString.toUtf8().constData());
        return false;
    }
    // Updated only after a successful commit, so the watcher's notice of this write finds
    // identical bytes and stays silent.
    m_seen = text;
    return true;
}

bool UnitStateFile::watch() {
    const QString folder = QFileInfo(m_path).absolutePath();
    // The folder is checked first because addPath fails for a path already being watched.
    if (!m_watcher.directories().contains(folder) && !m_watcher.addPath(folder)) {
        m_errorString = QStringLiteral("cannot watch %1").arg(folder);
        return false;
    }
    // A file that does not exist yet cannot be watched; onPathChanged adds it once the directory
    // change reports it.
    if (QFile::exists(m_path))
        m_watcher.addPath(m_path);
    return true;
}

void UnitStateFile::onPathChanged() {
    // a file replaced by rename is a new file: watch it again
    if (QFile::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
    const QByteArray content = load();
    // Unreadable or oversized content is dropped silently here, with only m_errorString updated.
    if (content.isNull() || content == m_seen)
        return;
    Q_EMIT changed();
}

log4cxx::LoggerPtr UnitStateFile::getLogger() {
    // The function-local static is created once, on first use.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Simulator.UnitStateFile");
    return logger;
}

} // namespace quorix::Simulator
