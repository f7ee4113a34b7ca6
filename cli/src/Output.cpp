/*
 * Writes the tool's output. Data goes to stdout through write, which remembers the first failed
 * write and refuses all later data. Errors, warnings and notices go straight to stderr with a
 * quorix prefix, painted red or yellow by a TerminalStyle bound to stderr.
 */
#include "Output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <unistd.h>

namespace quorix::Cli {

Output::Output(bool noColor)
    : m_errorStyle(STDERR_FILENO, noColor) {}

bool Output::line(const QString& text) {
    return write(text.toUtf8() + '\n');
}

bool Output::jsonLine(const QJsonObject& object) {
    return write(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

bool Output::json(const QJsonDocument& document) {
    // An empty array or object prints compact on one line, as [] or {}. Anything else prints
    // indented.
    const bool empty = document.isArray() ? document.array().isEmpty() : document.object().isEmpty();
    return write(empty ? document.toJson(QJsonDocument::Compact) + '\n'
                       : document.toJson(QJsonDocument::Indented));
}

bool Output::table(const QStringList& headers, const QList<QStringList>& rows) {
    QList<qsizetype> widths(headers.size(), 0);
    const auto measure = [&widths](const QStringList& cells) {
        // A column's width is its longest cell, header included: with the header NAME and a cell
        // SIM10, the column is five wide.
        for (qsizetype column = 0; column < cells.size() && column < widths.size(); ++column)
            widths[column] = std::max(widths[column], cells.at(column).size());
    };
    measure(headers);
    for (const QStringList& row : rows)
        measure(row);
    QString text;
    const auto append = [&text, &widths](const QStringList& cells) {
        QString row;
        for (qsizetype column = 0; column < cells.size(); ++column) {
            // The last cell gets no padding or gap. trimmed then drops blanks at both ends, such
            // as those left before an empty last cell.
            if (column + 1 == cells.size())
                row += cells.at(column);
            else
                row += cells.at(column).leftJustified(widths.at(column)) + QLatin1String("  ");
        }
        text += row.trimmed() + QLatin1Char('\n');
    };
    append(headers);
    for (const QStringList& row : rows)
        append(row);
    return write(text.toUtf8());
}

void Output::error(const QString& subcommand, const QString& what, const QString& why) {
    const QString message = why.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, why);
    writeError(prefix(subcommand) + m_errorStyle.paint(message, TerminalStyle::Colour::Red));
}

void Output::warning(const QString& subcommand, const QString& text) {
    writeError(prefix(subcommand) +
               m_errorStyle.paint(QStringLiteral("warning"), TerminalStyle::Colour::Yellow) +
               QLatin1String(": ") + text);
}

void Output::notice(const QString& text) {
    writeError(text);
}

bool Output::write(const QByteArray& bytes) {
    // After the first failure no further write is tried, so every later call returns false at
    // once.
    if (!m_closed && !writeAll(STDOUT_FILENO, bytes))
        m_closed = true;
    return !m_closed;
}

void Output::writeError(const QString& text) {
    writeAll(STDERR_FILENO, text.toUtf8() + '\n');
}

// The loop is needed because write may take only part of the buffer. EINTR retries, while an error
// or a zero-byte write gives false.
bool Output::writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

QString Output::prefix(const QString& subcommand) {
    return subcommand.isEmpty() ? QStringLiteral("quorix: ") : QStringLiteral("quorix: %1: ").arg(subcommand);
}

} // namespace quorix::Cli
