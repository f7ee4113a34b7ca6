/*
 * Builds three candidate paths for the log configuration once and returns the first one that is a
 * readable regular file.
 */
#include "LogConfigurationLocator.h"

#include <QDir>
#include <QFileInfo>

namespace quorix::DeviceConfigurator {

namespace {

const QString relativePath = QStringLiteral("settings/QuorixLogConfig.xml");

} // namespace

// The third path is cleaned so that "bin/.." folds away: a program directory "/opt/q/bin" gives
// "/opt/q/share/quorix/settings/QuorixLogConfig.xml".
LogConfigurationLocator::LogConfigurationLocator(const QString& workingDirectory,
                                                 const QString& programDirectory)
    : m_candidates({QDir(workingDirectory).filePath(relativePath),
                    QDir(programDirectory).filePath(relativePath),
                    QDir::cleanPath(QDir(programDirectory).filePath(QStringLiteral("../share/quorix/")) +
                                    QLatin1Char('/') + relativePath)}) {}

QString LogConfigurationLocator::locate() const {
    for (const QString& candidate : m_candidates) {
        const QFileInfo file(candidate);
        // Directories and unreadable files are skipped, and the search moves on to the next
        // candidate.
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace quorix::DeviceConfigurator
