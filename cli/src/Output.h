#ifndef CLI_OUTPUT_H
#define CLI_OUTPUT_H

#include "TerminalStyle.h"

#include <QList>
#include <QString>
#include <QStringList>

class QJsonObject;
class QJsonDocument;

namespace quorix::Cli {

// What the tool prints: data on stdout (lines, tables, JSON), errors, warnings and notices on stderr, one
// line each. A write to stdout that fails (the reader went away) closes it for good.
class Output {
public:
    explicit Output(bool noColor);

    // False once stdout is closed.
    bool line(const QString& text);
    bool jsonLine(const QJsonObject& object);
    bool json(const QJsonDocument& document);
    // Columns as wide as their widest cell, two spaces apart.
    bool table(const QStringList& headers, const QList<QStringList>& rows);
    bool isClosed() const { return m_closed; }

    // "quorix: <subcommand>: <what> (<why>)"; without why no parentheses, without subcommand none.
    void error(const QString& subcommand, const QString& what, const QString& why = {});
    // "quorix: <subcommand>: warning: <text>"
    void warning(const QString& subcommand, const QString& text);
    // A plain line on stderr.
    void notice(const QString& text);

private:
    bool write(const QByteArray& bytes);
    static void writeError(const QString& text);
    static bool writeAll(int fd, const QByteArray& bytes);
    static QString prefix(const QString& subcommand);

    TerminalStyle m_errorStyle;
    bool m_closed = false;
};

} // namespace quorix::Cli

#endif
