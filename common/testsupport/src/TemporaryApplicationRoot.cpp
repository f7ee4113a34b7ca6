/*
 * Sets up a temporary application root for tests: settings, languages, images and plugins folders,
 * the staged translation catalogues, and a log configuration that sends every logger at DEBUG to
 * root.log inside the root. isValid() depends on all of that succeeding. Afterwards logLines() and
 * entries() let tests read the log and the tree back.
 */
#include "testsupport/TemporaryApplicationRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace quorix::testsupport {

namespace {

// The File parameter is filled in with logPath(). The pattern writes lines as priority, logger, "
// - ", message, which is the shape logLines() parses.
const char* const logConfiguration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<log4j:configuration xmlns:log4j=\"http://jakarta.apache.org/log4j/\">\n"
    "  <appender name=\"file\" class=\"org.apache.log4j.FileAppender\">\n"
    "    <param name=\"File\" value=\"%1\"/>\n"
    "    <layout class=\"org.apache.log4j.PatternLayout\">\n"
    "      <param name=\"ConversionPattern\" value=\"%p %c - %m%n\"/>\n"
    "    </layout>\n"
    "  </appender>\n"
    "  <root><priority value=\"DEBUG\"/><appender-ref ref=\"file\"/></root>\n"
    "</log4j:configuration>\n";

} // namespace

TemporaryApplicationRoot::TemporaryApplicationRoot(const QString& stagedRoot) {
    if (!m_dir.isValid())
        return;
    QDir root(m_dir.path());
    for (const char* folder : {"settings", "languages", "images", "plugins"}) {
        if (!root.mkpath(QLatin1String(folder)))
            return;
    }
    // Copies every .qm file from the staged languages folder. A failed copy returns early with the
    // root left invalid.
    QDirIterator staged(stagedRoot + QStringLiteral("/languages"), {QStringLiteral("*.qm")});
    int catalogues = 0;
    while (staged.hasNext()) {
        staged.next();
        if (!QFile::copy(staged.filePath(), root.filePath(QStringLiteral("languages/") + staged.fileName())))
            return;
        ++catalogues;
    }
    QFile config(root.filePath(QStringLiteral("settings/QuorixLogConfig.xml")));
    // The root is valid only if at least one catalogue was copied and the configuration was
    // written.
    m_valid = catalogues > 0 && config.open(QIODevice::WriteOnly) &&
              config.write(QString::fromLatin1(logConfiguration).arg(logPath()).toUtf8()) > 0;
}

QString TemporaryApplicationRoot::filePath(const QString& name) const {
    return QDir(m_dir.path()).filePath(name);
}

QString TemporaryApplicationRoot::logPath() const {
    return filePath(QStringLiteral("root.log"));
}

QStringList TemporaryApplicationRoot::logLines(const QString& logger) const {
    QFile file(logPath());
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QString separator = QLatin1Char(' ') + logger + QStringLiteral(" - ");
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const int at = line.indexOf(separator);
        if (at > 0)
            lines << line.left(at) + QLatin1Char(' ') + line.mid(at + separator.size());
    }
    return lines;
}

// Lists files and folders at every depth as paths relative to the root, sorted, so tests can
// compare whole trees.
QStringList TemporaryApplicationRoot::entries() const {
    QStringList found;
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(m_dir.path()).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace quorix::testsupport
