#include "settings/FileSettings.h"

#include "settings/FileSettingsTreeCursor.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QFile>
#include <QFileInfo>
#include <QReadLocker>
#include <QSaveFile>
#include <QStringTokenizer>
#include <QWriteLocker>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application::settings {

namespace {

const QFileDevice::Permissions newFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

bool renameFailsForTesting = false;

QString organisationDirectory(const QDir& directory, const QString& organisation) {
    QString path = QDir::cleanPath(directory.absolutePath());
    if (!organisation.isEmpty())
        path += QLatin1Char('/') + organisation;
    return path;
}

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
    sync();
}

FileSettings::~FileSettings() {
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

void FileSettings::beginGroup(const QString& group) {
    int levels = 0;
    for (const QStringView part : QStringTokenizer(group, u'/', Qt::SkipEmptyParts)) {
        FileSettingsTreeCursor* next = m_current->findChild(part);
        if (!next) {
            next = m_current->child(part);
            m_treeChanged = true;
        }
        m_current = next;
        ++levels;
    }
    m_groupDepths.append(levels);
}

void FileSettings::endGroup() {
    if (m_groupDepths.isEmpty())
        return;
    for (int levels = m_groupDepths.takeLast(); levels > 0 && m_current->parentNode(); --levels)
        m_current = m_current->parentNode();
}

QVariant FileSettings::value(const QString& key, const QVariant& defaultValue) const {
    return m_current->value(key, defaultValue);
}

void FileSettings::setValue(const QString& key, const QVariant& value) {
    m_current->setValue(key, value);
    m_treeChanged = true;
}

bool FileSettings::contains(const QString& key) const {
    return m_current->contains(key);
}

void FileSettings::remove(const QString& key) {
    m_treeChanged = true;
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
    m_current = m_root;
    m_groupDepths.clear();
}

void FileSettings::sync() {
    if (!m_readFunction || !m_writeFunction) {
        m_status = QSettings::FormatError;
        return;
    }
    m_status = QSettings::NoError;
    if (m_notYetLoaded) {
        m_notYetLoaded = false;
        QMap<QString, QVariant> content;
        bool loaded = false;
        {
            QReadLocker locker(&m_lock);
            loaded = load(content);
        }
        if (!loaded) {
            if (!m_readOnly)
                keepUnreadableFile();
            return;
        }
        m_lastSynchronised = content;
        clear();
        for (auto entry = content.cbegin(); entry != content.cend(); ++entry)
            m_root->setValue(entry.key(), entry.value());
        m_treeChanged = false;
        return;
    }
    if (m_readOnly)
        return;
    if (m_writeBlocked) {
        m_status = QSettings::AccessError;
        return;
    }
    const bool fileChanged = fileChangedOnDisk();
    if (!m_treeChanged && !fileChanged)
        return;
    QMap<QString, QVariant> snapshot;
    m_root->collect(snapshot);
    if (snapshot == m_lastSynchronised && !fileChanged) {
        m_treeChanged = false;
        return;
    }
    QWriteLocker locker(&m_lock);
    if (save(snapshot)) {
        m_lastSynchronised = snapshot;
        m_treeChanged = false;
    }
}

bool FileSettings::load(QMap<QString, QVariant>& content) {
    content.clear();
    QFile file(fileName());
    if (!file.exists()) {
        recordFileState();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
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
    if (!QFileInfo(name).isFile()) {
        m_status = QSettings::AccessError;
    } else {
        const QString base = name + QStringLiteral(".unreadable-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        QString backup = base;
        for (int suffix = 1; QFileInfo::exists(backup); ++suffix)
            backup = base + QLatin1Char('-') + QString::number(suffix);
        if (!renameFailsForTesting && QFile::rename(name, backup)) {
            m_recoveredFileName = backup;
            recordFileState();
            return;
        }
    }
    m_writeBlocked = true;
    Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                               "settings file \"%s\" could not be read nor kept aside - it is not written",
                               qPrintable(name));
}

void FileSettings::setRenameFailsForTesting(bool fails) {
    renameFailsForTesting = fails;
}

bool FileSettings::save(const QMap<QString, QVariant>& content) {
    const QString name = fileName();
    const bool existed = QFileInfo::exists(name);
    QSaveFile file(name);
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
    if (!existed)
        QFile::setPermissions(name, QFile::permissions(name) | newFilePermissions);
    recordFileState();
    return true;
}

void FileSettings::recordFileState() {
    const QFileInfo info(fileName());
    m_fileSize = info.exists() ? info.size() : -1;
    m_fileModified = info.exists() ? info.lastModified() : QDateTime();
}

bool FileSettings::fileChangedOnDisk() const {
    const QFileInfo info(fileName());
    if (!info.exists())
        return m_fileSize != -1;
    return info.size() != m_fileSize || info.lastModified() != m_fileModified;
}

} // namespace quorix::Application::settings
