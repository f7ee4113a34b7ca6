/*
 * Implements the log subcommand. start checks the unit argument, --level, --count and --duration,
 * then opens the unit. Once it is connected, each log message the device emits goes to print,
 * which splits off a recognised level tag, filters by level and writes one text or JSON line. A
 * run ends on the count, the duration timer or a closed stdout, and stop also halts the timer.
 */
#include "LogCommand.h"

#include "ConnectedUnit.h"
#include "Output.h"

#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "device/DeviceLogger.h"
#include "logtap/EscapedText.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QJsonObject>

namespace quorix::Cli {

using Application::DeviceLogger;

QString LogCommand::summary() const {
    return QStringLiteral("Print a unit's own log lines");
}

QString LogCommand::arguments() const {
    return QStringLiteral("UNIT [--level LEVEL] [--count N] [--duration S]");
}

QString LogCommand::description() const {
    return QStringLiteral(
        "Connects to the unit and prints each log line it sends: the time received, the unit, the level and\n"
        "the text (control characters escaped). Units send log lines only to connected clients: there is no\n"
        "history, only what arrives while quorix runs. Ends after --count lines, after --duration, on "
        "Ctrl-C\n"
        "or when stdout is closed. With --json: one object per line with time, unit, level and text.\n"
        "UNIT is an IPv4 address, a MAC address, a serial number or a module name.");
}

QStringList LogCommand::examples() const {
    return {QStringLiteral("quorix log SIM1"),
            QStringLiteral("quorix log 10.0.0.5 --level WARN --duration 60")};
}

QList<QCommandLineOption> LogCommand::options() const {
    return QList<QCommandLineOption>{
               {QStringLiteral("level"),
                QStringLiteral(
                    "The lowest level printed: TRACE, DEBUG, INFO, WARN, ERROR or FATAL (default TRACE)."),
                QStringLiteral("LEVEL")},
               {QStringLiteral("count"), QStringLiteral("End after N lines."), QStringLiteral("N")},
               {QStringLiteral("duration"), QStringLiteral("End after S seconds."), QStringLiteral("S")},
           } +
           UnitCommand::options();
}

void LogCommand::start(const QStringList& positional, const QCommandLineParser& parser) {
    if (!expectArguments(positional, {QStringLiteral("UNIT")}))
        return;
    // TRACE is the lowest line level, so without --level every line passes the filter in print.
    m_minimum = log4cxx::Level::getTrace();
    if (parser.isSet(QStringLiteral("level"))) {
        const QString level = parser.value(QStringLiteral("level")).toUpper();
        m_minimum = log4cxx::Level::toLevel(level.toStdString(), nullptr);
        // toLevel returns the given null default for an unknown name. ALL and OFF are real log4cxx
        // levels but no line carries them, so they are refused as well.
        if (!m_minimum || level == QLatin1String("ALL") || level == QLatin1String("OFF")) {
            usageError(QStringLiteral("unknown level '%1'").arg(parser.value(QStringLiteral("level"))));
            return;
        }
    }
    // A false result makes start return without opening the unit. A zero count or duration means
    // no limit to print and unitConnected.
    if (!numberOption(parser, QStringLiteral("count"), 1, std::numeric_limits<int>::max(), &m_count) ||
        !numberOption(parser, QStringLiteral("duration"), 1, 366 * 24 * 3600, &m_durationS))
        return;
    openUnit(positional.constFirst(), parser);
}

void LogCommand::unitConnected() {
    // The connection is made only now, so lines arrive only after the unit is open, and each
    // message calls print once.
    connect(unit()->device(), &Application::Device::logMessageReceived, this, &LogCommand::print);
    if (m_durationS > 0) {
        m_duration.setSingleShot(true);
        connect(&m_duration, &QTimer::timeout, this, [this] { finish(Success); });
        // The timer starts with the connection, so --duration 60 counts 60000 ms from connecting,
        // not from start.
        m_duration.start(int(m_durationS * 1000));
    }
}

void LogCommand::stop() {
    // Halts the duration timer so it cannot call finish after the command has stopped.
    m_duration.stop();
    UnitCommand::stop();
}

void LogCommand::print(const common_messages::logging::CLogMessage& message) {
    QString text = message.getMessage();
    // A text whose tag is recognised loses its first seven characters, plus one following blank.
    // An unrecognised tag leaves the text whole and files it as WARN.
    log4cxx::LevelPtr level = DeviceLogger::levelForTag(DeviceLogger::tagOf(text));
    if (level)
        text = text.mid(text.size() > 7 && text.at(7) == QLatin1Char(' ') ? 8 : 7);
    else
        level = log4cxx::Level::getWarn();
    // With --level WARN an INFO line is dropped here and an ERROR line is printed. Dropped lines
    // do not count toward --count.
    if (!level->isGreaterOrEqual(m_minimum))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString levelName = QString::fromStdString(level->toString());
    text = format::escapeControlCharacters(text);
    bool written = false;
    if (globalOptions().json)
        written = output().jsonLine(QJsonObject{
            {QStringLiteral("time"), now.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("unit"), unit()->label()},
            {QStringLiteral("level"), levelName},
            {QStringLiteral("text"), text},
        });
    else
        written = output().line(
            QStringLiteral("%1 %2 %3 %4")
                .arg(now.toString(QStringLiteral("HH:mm:ss.zzz")), unit()->label(), levelName, text));
    // A failed write means stdout was closed, which ends the run as a success. With --count 3, the
    // third printed line makes m_printed 3 and finishes.
    if (!written || (m_count > 0 && ++m_printed >= m_count))
        finish(Success);
}

} // namespace quorix::Cli
