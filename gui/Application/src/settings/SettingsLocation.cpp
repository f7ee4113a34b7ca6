#include "settings/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace quorix::Application::settings {

const QString SettingsLocation::Folder = QStringLiteral("settings");
const char SettingsLocation::InstalledRootVariable[] = "QUORIX_ORVA_INSTALLED_ROOT_DIR";

SettingsLocation::SettingsLocation(const QString& applicationRoot)
    : m_directory(applicationRoot) {
    const QString rootFolder = applicationRoot + QLatin1Char('/') + Folder;
    // a root without the folder yet is fine where the folder can be made
    if (acceptsNewFiles(QFileInfo::exists(rootFolder) ? rootFolder : applicationRoot)) {
        // a host that gave the user a root of their own for an installation it could not write says so
        const QString installedRoot = qEnvironmentVariable(InstalledRootVariable);
        if (!installedRoot.isEmpty() && QDir(installedRoot) != QDir(applicationRoot))
            m_unwritableFolder = QDir::cleanPath(installedRoot) + QLatin1Char('/') + Folder;
        return;
    }
    const QString ownFolder = usersOwnDirectory() + QLatin1Char('/') + Folder;
    if (!QDir().mkpath(ownFolder) || !acceptsNewFiles(ownFolder)) {
        m_error = QStringLiteral("settings can be written neither to \"%1\" nor to \"%2\"")
                      .arg(rootFolder, ownFolder);
        return;
    }
    if (!seed(rootFolder, ownFolder))
        return;
    m_directory = usersOwnDirectory();
    m_unwritableFolder = rootFolder;
}

QString SettingsLocation::usersOwnDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorix/orva");
}

bool SettingsLocation::acceptsNewFiles(const QString& folder) {
    // permission bits do not bind root, and a read-only mount or an immutable folder binds everyone: a
    // file that can be made is the only sure answer
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

// The user's copies are theirs: existing ones stay, new ones become writable for them.
bool SettingsLocation::seed(const QString& from, const QString& to) {
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& file : files) {
        const QString copy = to + QLatin1Char('/') + file.fileName();
        if (QFileInfo::exists(copy))
            continue;
        QFile source(file.absoluteFilePath());
        if (!source.copy(copy)) {
            m_error = QStringLiteral("cannot copy \"%1\" to \"%2\": %3")
                          .arg(source.fileName(), copy, source.errorString());
            return false;
        }
        QFile::setPermissions(copy,
                              QFile::permissions(copy) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace quorix::Application::settings
