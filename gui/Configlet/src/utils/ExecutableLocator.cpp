/*
 * Finds an executable by name the way a shell does. Each PATH directory is tried, with the current
 * directory first, and each suffix is tried in every directory. The first regular, executable file
 * wins and is returned as a cleaned absolute path.
 */
#include "configlet/utils/ExecutableLocator.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace quorix::Configlet::utils {

namespace {

QStringList searchDirectories() {
    QStringList directories;
    const QString path = qEnvironmentVariable("PATH");
    // Entries are cleaned before the duplicate check, so "/usr/bin/" and "/usr/bin" count only
    // once.
    for (const QString& entry : path.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        const QString cleaned = QDir::cleanPath(entry);
        if (!directories.contains(cleaned))
            directories << cleaned;
    }
    // The current directory is searched before every PATH entry.
    directories.prepend(QStringLiteral("."));
    return directories;
}

// What follows the name in each candidate, in order.
QStringList suffixes() {
    const QStringList extensions =
        qEnvironmentVariable("PATHEXT").toLower().split(QLatin1Char(';'), Qt::KeepEmptyParts);
#ifdef Q_OS_WIN
    // On Windows, a PATHEXT without .exe, including an unset one, falls back to these four
    // extensions.
    if (!extensions.contains(QLatin1String(".exe"), Qt::CaseInsensitive))
        return {QStringLiteral(".exe"), QStringLiteral(".bat"), QStringLiteral(".cmd"),
                QStringLiteral(".com")};
    return extensions;
#else
    if (!qEnvironmentVariableIsSet("PATHEXT"))
        return {QString()};
    // Elsewhere the bare name is tried first, then each PATHEXT entry; an empty entry only repeats
    // the bare name.
    return QStringList{QString()} + extensions;
#endif
}

} // namespace

ExecutableLocator::~ExecutableLocator() = default;

QString ExecutableLocator::find(const QString& name) const {
    // An empty name yields an empty result without any search.
    if (name.isEmpty())
        return {};
    const QStringList endings = suffixes();
    for (const QString& directory : searchDirectories()) {
        const QString base = QDir(directory).absoluteFilePath(name);
        for (const QString& ending : endings) {
            const QFileInfo candidate(base + ending);
            if (candidate.isFile() && candidate.isExecutable())
                return QDir::cleanPath(candidate.absoluteFilePath());
        }
    }
    return {};
}

} // namespace quorix::Configlet::utils
