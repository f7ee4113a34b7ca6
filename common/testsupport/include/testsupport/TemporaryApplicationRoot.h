#ifndef TESTSUPPORT_TEMPORARYAPPLICATIONROOT_H
#define TESTSUPPORT_TEMPORARYAPPLICATIONROOT_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quorix::testsupport {

// An application root in a temporary directory: the staged root's catalogues, empty images/ and
// plugins/, and a log configuration that writes every level to root.log in the root, so that lines
// logged while the root configures logging can be asserted too.
class TemporaryApplicationRoot {
public:
    // stagedRoot: the build's staged root (the tests' QUORIX_STAGED_ROOT).
    explicit TemporaryApplicationRoot(const QString& stagedRoot);

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const;
    QString logPath() const;
    // The lines of one logger in root.log as "LEVEL text".
    QStringList logLines(const QString& logger = QStringLiteral("quorix.Application.Application")) const;
    // Every file and folder below the root, relative and sorted.
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace quorix::testsupport

#endif
