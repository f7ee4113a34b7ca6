/*
 * Base of every subcommand. Derived classes supply names, texts and start(), and end their run
 * through finish() or fail(). Both guard on m_finished, so the first end wins, stop() runs once
 * and finished is emitted once.
 */
#include "Command.h"

#include "Output.h"

#include <QCommandLineParser>

namespace quorix::Cli {

Command::Command(QObject* parent)
    : QObject(parent) {}

Command::~Command() = default;

QList<QCommandLineOption> Command::options() const {
    return {};
}

QString Command::helpText() const {
    QString text = QStringLiteral("Usage: quorix %1 %2\n\n%3\n").arg(name(), arguments(), description());
    const QList<QCommandLineOption> own = options();
    // The Options section appears only when the command declares options of its own.
    if (!own.isEmpty())
        text += QLatin1String("\nOptions:\n") + optionLines(own, 24);
    text += QLatin1String("\nThe global options (see 'quorix --help') hold here too.\n\nExamples:\n");
    for (const QString& example : examples())
        text += QLatin1String("  ") + example + QLatin1Char('\n');
    return text;
}

QString Command::optionLines(const QList<QCommandLineOption>& options, int width) {
    QString text;
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& optionName : option.names())
            names << (optionName.size() == 1 ? QLatin1String("-") : QLatin1String("--")) + optionName;
        QString left = names.join(QLatin1String(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        text += QStringLiteral("  %1  %2\n").arg(left.leftJustified(width), option.description());
    }
    return text;
}

void Command::setContext(const GlobalOptions* options, Output* output) {
    m_options = options;
    m_output = output;
}

void Command::interrupt(int signalNumber) {
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    finish(128 + signalNumber);
}

void Command::stop() {}

void Command::finish(int exitCode) {
    // A second end, such as an interrupt after a failure, is dropped.
    if (m_finished)
        return;
    m_finished = true;
    // stop() runs before finished is emitted, so resources are released before the receiver quits
    // the loop.
    stop();
    Q_EMIT finished(exitCode);
}

void Command::fail(int exitCode, const QString& what, const QString& why) {
    if (m_finished)
        return;
    m_finished = true;
    // stop() first: a progress line still open ends before the error line
    stop();
    m_output->error(name(), what, why);
    Q_EMIT finished(exitCode);
}

void Command::usageError(const QString& what) {
    fail(Usage, QStringLiteral("%1 - see 'quorix %2 --help'").arg(what, name()));
}

bool Command::numberOption(const QCommandLineParser& parser, const QString& option, qint64 minimum,
                           qint64 maximum, qint64* value) {
    // An unset option leaves *value as the caller set it, so the caller's default holds.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const qint64 number = parser.value(option).toLongLong(&ok);
    // A value that is not a number fails toLongLong; with a range of 1 to 3600, both "0" and "abc"
    // are usage errors.
    if (!ok || number < minimum || number > maximum) {
        usageError(
            QStringLiteral("--%1 takes a number from %2 to %3, not '%4'")
                .arg(option, QString::number(minimum), QString::number(maximum), parser.value(option)));
        return false;
    }
    *value = number;
    return true;
}

bool Command::expectArguments(const QStringList& positional, const QStringList& names) {
    if (positional.size() < names.size()) {
        // With names ["UNIT", "FILE"], the input ["SIM1"] reports "FILE missing", and three
        // arguments report the third as unexpected.
        usageError(QStringLiteral("%1 missing").arg(names.at(positional.size())));
        return false;
    }
    if (positional.size() > names.size()) {
        usageError(QStringLiteral("unexpected argument '%1'").arg(positional.at(names.size())));
        return false;
    }
    return true;
}

} // namespace quorix::Cli
