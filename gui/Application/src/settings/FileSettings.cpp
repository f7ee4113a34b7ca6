/*
 * Keeps settings as an in-memory tree of groups and keys behind a QSettings-like interface, and
 * stores it in one file through the read and write functions given to the constructor. The first
 * sync loads the file. Later syncs write only when the tree or the file on disk has changed, and a
 * change on disk is merged with this instance's changes by comparing against the last synchronised
 * snapshot. Saves go through QSaveFile. A file that cannot be read is renamed aside, and if that
 * is not possible, writing is blocked. Another writer is detected by the file's inode, size and
 * nanosecond modification time.
 */
#include "settings/FileSettings.h"

#include "settings/AsideFileName.h"
#include "settings/FileSettingsTreeCursor.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringTokenizer>

#include <sys/stat.h>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application::settings {

namespace {

// Added to the permissions only of a file that a save creates: owner read and write, group and
// others read.
const QFileDevice::Permissions newFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Shared by every instance; it makes keepUnreadableFile act as though the rename had failed.
bool renameFailsForTesting = false;

QString organisationDirectory(const QDir& directory, const QString& organisation) {
    QString path = QDir::cleanPath(directory.absolutePath());
    if (!organisation.isEmpty())
        path += QLatin1Char('/') + organisation;
    return path;
}

QString pathOf(const FileSettingsTreeCursor* node) {
    QStringList parts;
    // The root has no parent and adds no name, so a key two groups down gives "a/b/key" and the
    // root itself gives an empty path.
    for (; node && node->parentNode(); node = node->parentNode())
        parts.prepend(node->name());
    return parts.join(QLatin1Char('/'));
}

// A path that exists (after links are followed) as something else than a regular file.
bool isIrregularFile(const QString& name) {
    const QFileInfo info(name);
    return info.exists() && !info.isFile();
}

// Inode, size and modification time of the file, so that a replacement of equal size within the same
// millisecond is seen too.
struct FileState {
    qint64 id = -1;
    qint64 size = -1;
    qint64 modified = -1;

    explicit FileState(const QString& name) {
        struct stat status {};
        // If stat fails, for example on a missing file, every field stays -1, so two missing
        // states compare equal.
        if (::stat(QFile::encodeName(name).constData(), &status) != 0)
            return;
        id = qint64(status.st_ino);
        size = qint64(status.st_size);
        // The time is in nanoseconds, so 2 s plus 5 ns gives 2000000005.
        modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    }
};

} // namespace

FileSettings::FileSettings(const QString& organisation, const QString& application, const QString& directory,
                           ReadFunction readFunction, WriteFunction writeFunction, QObject* parent)
    : QObject(parent)
    , m_organisation(organisation)
    , m_application(application)
    , m_directory(directory)
    , m_extension(QStringLiteral(".xml"))
    , m_readOnly(false)
    , m_readFunction(readFunction)
    , m_writeFunction(writeFunction)
    , m_root(new FileSettingsTreeCursor(this))
    , m_current(m_root) {
    if (!application.isEmpty())
        m_status = QSettings::NoError;
    // The directory is created before sync loads, and a failure to create it overrides whatever
    // status sync left.
    const bool madePath = QDir().mkpath(organisationDirectory(m_directory, m_organisation));
    sync();
    if (!madePath)
        m_status = QSettings::AccessError;
}

FileSettings::FileSettings(const QString& organisation, const QString& application, const QString& directory,
                           const QString& extension, ReadFunction readFunction, WriteFunction writeFunction,
                           QObject* parent)
    : QObject(parent)
    , m_organisation(organisation)
    , m_application(application)
    , m_directory(directory)
    , m_extension(extension)
    , m_readOnly(true)
    , m_readFunction(readFunction)
    , m_writeFunction(writeFunction)
    , m_root(new FileSettingsTreeCursor(this))
    , m_current(m_root) {
    if (!application.isEmpty())
        m_status = QSettings::NoError;
    // This instance is read-only: sync loads once and never removes leftovers, moves a file aside
    // or writes.
    sync();
}

FileSettings::~FileSettings() {
    // Writes any changes still pending, unless the instance is read-only or blocked.
    sync();
}

const log4cxx::LoggerPtr& FileSettings::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.FileSettings");
    return logger;
}

QString FileSettings::fileName() const {
    if (m_application.isEmpty())
        return QString();
    return organisationDirectory(m_directory, m_organisation) + QLatin1Char('/') + m_application +
           m_extension;
}

QString FileSettings::organizationName() const {
    return m_organisation;
}

QString FileSettings::applicationName() const {
    return m_application;
}

QSettings::Status FileSettings::status() const {
    return m_status;
}

QString FileSettings::recoveredFileName() const {
    return m_recoveredFileName;
}

QString FileSettings::errorString() const {
    return m_errorString;
}

void FileSettings::beginGroup(const QString& group) {
    int levels = 0;
    // Counts how many levels this call descends so that endGroup climbs back by the same number.
    // Empty parts are skipped, so "a//b/" counts 2 and "" counts 0.
    for (const QStringView part : QStringTokenizer(group, u'/', Qt::SkipEmptyParts)) {
        FileSettingsTreeCursor* next = m_current->findChild(part);
        if (!next) {
            next = m_current->child(part);
            // Creating a group marks the tree changed even before any key is set in it.
            m_treeChanged = true;
        }
        m_current = next;
        ++levels;
    }
    m_groupDepths.append(levels);
}

void FileSettings::endGroup() {
    // An endGroup without a matching beginGroup is ignored.
    if (m_groupDepths.isEmpty())
        return;
    // The climb stops at the root.
    for (int levels = m_groupDepths.takeLast(); levels > 0 && m_current->parentNode(); --levels)
        m_current = m_current->parentNode();
}

QVariant FileSettings::value(const QString& key, const QVariant& defaultValue) const {
    return m_current->value(key, defaultValue);
}

void FileSettings::setValue(const QString& key, const QVariant& value) {
    m_current->setValue(key, value);
    // Records the full key path so that saveMerged writes this value over another writer's, even
    // when it equals the last synchronised value.
    m_setKeys.insert(pathOf(m_current->find(key)));
    m_treeChanged = true;
}

bool FileSettings::contains(const QString& key) const {
    return m_current->contains(key);
}

void FileSettings::remove(const QString& key) {
    m_treeChanged = true;
    // An empty key clears everything in the current group.
    if (key.isEmpty())
        m_current->clear();
    else
        m_current->remove(key);
}

QStringList FileSettings::childKeys() const {
    return m_current->childKeys();
}

QStringList FileSettings::childGroups() const {
    return m_current->childGroups();
}

QStringList FileSettings::allKeys() const {
    return m_current->allKeys();
}

void FileSettings::clear() {
    m_treeChanged = true;
    m_root->clear();
    // The group stack is dropped as well, so a later endGroup does nothing.
    m_current = m_root;
    m_groupDepths.clear();
}

void FileSettings::sync() {
    // Without both functions nothing is ever loaded or written.
    if (!m_readFunction || !m_writeFunction) {
        m_status = QSettings::FormatError;
        return;
    }
    m_status = QSettings::NoError;
    // The first sync only loads and never writes in the same call.
    if (m_notYetLoaded) {
        m_notYetLoaded = false;
        if (!m_readOnly) {
            // A path that is a directory, FIFO or device blocks writing before anything is read.
            if (refuseIrregularFile())
                return;
            removeSaveLeftovers();
        }
        QMap<QString, QVariant> content;
        if (!load(content)) {
            if (!m_readOnly)
                keepUnreadableFile();
            return;
        }
        rebuildTree(content);
        synchronised(content);
        return;
    }
    if (m_readOnly)
        return;
    // Once blocked, every later sync reports AccessError.
    if (m_writeBlocked || refuseIrregularFile()) {
        m_status = QSettings::AccessError;
        return;
    }
    const bool fileChanged = fileChangedOnDisk();
    // For example, a value set and then set back marks the tree changed, but the snapshot equals
    // the last one, so nothing is written.
    if (!m_treeChanged && !fileChanged)
        return;
    QMap<QString, QVariant> snapshot;
    m_root->collect(snapshot);
    if (fileChanged)
        saveMerged(snapshot);
    else if (snapshot == m_lastSynchronised || save(snapshot))
        synchronised(snapshot);
}

// Another writer changed the file: its content, with this instance's changes since its last sync on top.
void FileSettings::saveMerged(const QMap<QString, QVariant>& snapshot) {
    QMap<QString, QVariant> disk;
    if (!load(disk)) {
        // An unreadable disk file is moved aside, and if that worked the merge starts from the
        // last synchronised content.
        keepUnreadableFile();
        if (m_writeBlocked)
            return;
        disk = m_lastSynchronised;
    }
    QMap<QString, QVariant> merged = disk;
    // Keys this instance removed since the last sync are removed from the disk content too.
    for (auto entry = m_lastSynchronised.cbegin(); entry != m_lastSynchronised.cend(); ++entry) {
        if (!snapshot.contains(entry.key()))
            merged.remove(entry.key());
    }
    for (auto entry = snapshot.cbegin(); entry != snapshot.cend(); ++entry) {
        const auto last = m_lastSynchronised.constFind(entry.key());
        // A key is taken from this instance when it is new, differs from the last sync or was set
        // since. For example, with a=1 last synced, a=2 on disk and a=1 here, the 2 stays unless a
        // was set again.
        if (last == m_lastSynchronised.cend() || *last != entry.value() || m_setKeys.contains(entry.key()))
            merged.insert(entry.key(), entry.value());
    }
    rebuildTree(merged);
    merged.clear();
    // The merge is collected back from the rebuilt tree, so it is compared in the same form that
    // collect produces.
    m_root->collect(merged);
    // A merge equal to the disk content needs no write.
    if (merged == disk || save(merged)) {
        synchronised(merged);
        return;
    }
    // The changes stay pending against what is on disk now.
    m_lastSynchronised = disk;
    // Keeps the next sync trying even though the tree equals the merge.
    m_treeChanged = true;
}

// Replaces the tree by the content; the current group stays.
void FileSettings::rebuildTree(const QMap<QString, QVariant>& content) {
    // The group is saved as a path and walked again from the new root, and child() creates any
    // groups the content lacks.
    const QString group = pathOf(m_current);
    m_root->clear();
    for (auto entry = content.cbegin(); entry != content.cend(); ++entry)
        m_root->setValue(entry.key(), entry.value());
    m_current = m_root;
    if (!group.isEmpty()) {
        for (const QStringView part : QStringTokenizer(group, u'/'))
            m_current = m_current->child(part);
    }
}

void FileSettings::synchronised(const QMap<QString, QVariant>& content) {
    m_lastSynchronised = content;
    m_setKeys.clear();
    m_treeChanged = false;
}

bool FileSettings::load(QMap<QString, QVariant>& content) {
    content.clear();
    QFile file(fileName());
    // A missing file loads as empty and counts as success, and its all -1 state is recorded.
    if (!file.exists()) {
        recordFileState();
        return true;
    }
    // Opening a FIFO would block; a device is no settings file.
    if (isIrregularFile(file.fileName()) || !file.open(QIODevice::ReadOnly)) {
        m_status = QSettings::AccessError;
        return false;
    }
    // An empty file holds no settings (QSettings reads it so too).
    if (file.size() > 0 && !m_readFunction(file, content)) {
        content.clear();
        m_status = QSettings::FormatError;
        return false;
    }
    recordFileState();
    return true;
}

void FileSettings::keepUnreadableFile() {
    const QString name = fileName();
    // A missing path or something other than a file cannot be renamed, so writing is blocked.
    if (!QFileInfo(name).isFile()) {
        m_status = QSettings::AccessError;
    } else {
        const QString backup = asideFileName(name);
        if (!renameFailsForTesting && QFile::rename(name, backup)) {
            m_recoveredFileName = backup;
            // Recording the state after the rename makes the now-missing file the known state, so
            // it does not count as a change on disk.
            recordFileState();
            return;
        }
    }
    blockWriting("could not be read nor kept aside");
}

bool FileSettings::refuseIrregularFile() {
    if (!isIrregularFile(fileName()))
        return false;
    m_status = QSettings::AccessError;
    blockWriting("is not a regular file");
    return true;
}

void FileSettings::blockWriting(const char* reason) {
    m_writeBlocked = true;
    m_errorString =
        QStringLiteral("settings file \"%1\" %2 - it is not written").arg(fileName(), QLatin1String(reason));
    Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "%s", qPrintable(m_errorString));
}

// A save killed midway leaves QSaveFile's "<name>.XXXXXX" (six letters); one older than the file is
// never finished, a newer one may be another writer's save in progress.
void FileSettings::removeSaveLeftovers() {
    const QFileInfo file(fileName());
    if (!file.isFile())
        return;
    const QDateTime lastSave = file.lastModified();
    const QRegularExpression leftoverName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    int removed = 0;
    // Links are not listed, so a link named like a leftover is never removed.
    const QFileInfoList candidates = file.dir().entryInfoList({file.fileName() + QStringLiteral(".??????")},
                                                              QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& candidate : candidates) {
        // Only leftovers strictly older than the settings file are removed.
        if (leftoverName.match(candidate.fileName()).hasMatch() && candidate.lastModified() < lastSave &&
            QFile::remove(candidate.filePath()))
            ++removed;
    }
    if (removed > 0)
        Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                   "settings file \"%s\": removed %d leftover file(s) of interrupted saves",
                                   qPrintable(file.filePath()), removed);
}

void FileSettings::setRenameFailsForTesting(bool fails) {
    renameFailsForTesting = fails;
}

bool FileSettings::save(const QMap<QString, QVariant>& content) {
    const QString name = fileName();
    const bool existed = QFileInfo::exists(name);
    QSaveFile file(name);
    // QSaveFile writes a temporary file and moves it over the target only on commit, so every
    // failure below leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly)) {
        m_status = QSettings::AccessError;
        return false;
    }
    if (!m_writeFunction(file, content)) {
        file.cancelWriting();
        m_status = QSettings::FormatError;
        return false;
    }
    if (!file.commit()) {
        m_status = QSettings::AccessError;
        return false;
    }
    // Only a file this save created gets the extra permissions; an existing file keeps its own.
    if (!existed)
        QFile::setPermissions(name, QFile::permissions(name) | newFilePermissions);
    // Records the state after writing so that this instance's own save does not count as a change
    // on disk.
    recordFileState();
    return true;
}

void FileSettings::recordFileState() {
    const FileState state(fileName());
    m_fileId = state.id;
    m_fileSize = state.size;
    m_fileModified = state.modified;
}

bool FileSettings::fileChangedOnDisk() const {
    const FileState state(fileName());
    // Any difference counts. For example, a file renamed over this one changes the inode even when
    // its size and time are equal.
    return state.id != m_fileId || state.size != m_fileSize || state.modified != m_fileModified;
}

} // namespace quorix::Application::settings
