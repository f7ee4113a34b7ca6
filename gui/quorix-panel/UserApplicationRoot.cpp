/*
 * Picks the directory that serves as the control's application root. That is the shipped root when
 * its settings folder is writable; otherwise it is a per-user directory that prepare() fills with
 * symlinks back to the shipped resources and one editable copy of the log configuration. Each step
 * leaves correct existing entries alone, so prepare() can run at every start. The first failing
 * step stops the work, with a message from fail().
 */
#include "UserApplicationRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString settingsFolder = QStringLiteral("settings");
const QString linkedPaths[] = {QStringLiteral("languages"), QStringLiteral("images"),
                               QStringLiteral("plugins"),
                               QStringLiteral("settings/ORVA_Default_Settings.xml")};
const QString logConfiguration = QStringLiteral("settings/QuorixLogConfig.xml");

} // namespace

// Cleaned and made absolute so that isUsersOwn() and the link-target check compare like with like;
// "./lib/../orva" run from /opt becomes "/opt/orva".
UserApplicationRoot::UserApplicationRoot(const QString& shippedRoot)
    : m_shipped(QDir::cleanPath(QFileInfo(shippedRoot).absoluteFilePath())) {}

QString UserApplicationRoot::usersOwnPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorix/orva");
}

bool UserApplicationRoot::prepare() {
    m_error.clear();
    // A missing settings folder is not writable either, so it also leads to the user's own root.
    if (QFileInfo(m_shipped + QLatin1Char('/') + settingsFolder).isWritable()) {
        m_path = m_shipped;
        return true;
    }
    m_path = usersOwnPath();
    if (!QDir().mkpath(m_path + QLatin1Char('/') + settingsFolder))
        return fail(QStringLiteral("cannot create %1/%2").arg(m_path, settingsFolder));
    for (const QString& relativePath : linkedPaths) {
        if (!linkToShipped(relativePath))
            return false;
    }
    return copyOnce(logConfiguration);
}

// A link the user replaced by a file or folder of their own stays; a link to another place (an older
// installation) is renewed.
bool UserApplicationRoot::linkToShipped(const QString& relativePath) {
    const QString link = m_path + QLatin1Char('/') + relativePath;
    const QString target = m_shipped + QLatin1Char('/') + relativePath;
    const QFileInfo existing(link);
    if (existing.isSymLink()) {
        // symLinkTarget() gives an absolute path, which matches target because m_shipped was
        // cleaned.
        if (existing.symLinkTarget() == target)
            return true;
        if (!QFile::remove(link))
            return fail(QStringLiteral("cannot replace the link %1").arg(link));
    } else if (existing.exists()) {
        return true;
    }
    if (!QFile::link(target, link))
        return fail(QStringLiteral("cannot link %1 to %2").arg(link, target));
    return true;
}

// The user may edit the copy; it is never overwritten.
bool UserApplicationRoot::copyOnce(const QString& relativePath) {
    const QString copy = m_path + QLatin1Char('/') + relativePath;
    if (QFileInfo::exists(copy))
        return true;
    QFile shipped(m_shipped + QLatin1Char('/') + relativePath);
    if (!shipped.copy(copy))
        return fail(
            QStringLiteral("cannot copy %1 to %2: %3").arg(shipped.fileName(), copy, shipped.errorString()));
    // The shipped file is read-only; the user's copy is theirs to edit.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    return true;
}

bool UserApplicationRoot::fail(const QString& what) {
    // Whenever this runs, m_path already holds the user's root, so the message names the directory
    // being prepared.
    m_error = QStringLiteral("cannot prepare the application root %1: %2").arg(m_path, what);
    return false;
}

QString UserApplicationRoot::path() const {
    return m_path;
}

bool UserApplicationRoot::isUsersOwn() const {
    return m_path != m_shipped;
}

QString UserApplicationRoot::errorString() const {
    return m_error;
}
