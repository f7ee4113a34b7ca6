#include "ConsoleCommandReader.h"

#include "unitsim/LogMessageModel.h"
#include "unitsim/PanelLockModel.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitSimulator.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <QSocketNotifier>

#include <unistd.h>

namespace quorix::Simulator {

namespace {

// A command besides the failure modes: its verb, what follows it in the help, and what it does to a unit.
struct UnitCommand {
    const char* verb;
    const char* argument;
    void (*apply)(UnitSimulator& unit, const QString& argument);
};

const UnitCommand UNIT_COMMANDS[] = {
    {"lock", "", [](UnitSimulator& unit, const QString&) { unit.panelLock().setLocked(true); }},
    {"unlock", "", [](UnitSimulator& unit, const QString&) { unit.panelLock().setLocked(false); }},
    {"time-indication", "", [](UnitSimulator& unit, const QString&) { unit.systemTime().sendIndication(); }},
    {"log", " <text>", [](UnitSimulator& unit, const QString& text) { unit.logMessages().send(text); }},
    {"drop-once", "", [](UnitSimulator& unit, const QString&) { unit.dropConnections(); }},
};

// At most this many bytes wait for the end of a line.
constexpr qsizetype MAX_LINE = 4096;

} // namespace

ConsoleCommandReader::ConsoleCommandReader(const QList<UnitSimulator*>& units, QObject* parent)
    : QObject(parent)
    , m_units(units)
    , m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(m_notifier, &QSocketNotifier::activated, this, &ConsoleCommandReader::onReadable);
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                        "commands on stdin apply to all %d unit(s): %s", int(m_units.size()),
                                        commandList().toUtf8().constData());
}

QString ConsoleCommandReader::commandList() {
    QStringList commands;
    for (const FailureModeInfo& info : failureModeInfos())
        commands.append(QLatin1String(info.name));
    commands.append(QStringLiteral("resume"));
    for (const UnitCommand& command : UNIT_COMMANDS)
        commands.append(QLatin1String(command.verb) + QLatin1String(command.argument));
    return commands.join(QStringLiteral(", "));
}

void ConsoleCommandReader::onReadable() {
    char buffer[512];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (count <= 0) {
        m_notifier->setEnabled(false); // end of input: keep running without commands
        return;
    }
    m_pending.append(buffer, qsizetype(count));
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        if (!line.isEmpty())
            execute(line);
    }
    if (m_pending.size() > MAX_LINE)
        m_pending.clear();
}

void ConsoleCommandReader::execute(const QString& command) {
    const QString verb = command.section(QLatin1Char(' '), 0, 0);
    const QString argument = command.section(QLatin1Char(' '), 1);
    const UnitCommand* unitCommand = nullptr;
    for (const UnitCommand& candidate : UNIT_COMMANDS) {
        if (verb == QLatin1String(candidate.verb))
            unitCommand = &candidate;
    }
    FailureMode mode = FailureMode::Normal;
    const bool isFailureMode = failureModeFromName(verb, &mode);
    if (!unitCommand && !isFailureMode) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "unknown command \"%s\"; valid are: %s",
                                            command.toUtf8().constData(), commandList().toUtf8().constData());
        return;
    }
    for (UnitSimulator* unit : m_units) {
        if (unitCommand)
            unitCommand->apply(*unit, argument);
        else
            unit->setFailureMode(mode);
    }
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                        "command \"%s\" applied to all %d unit(s)",
                                        command.toUtf8().constData(), int(m_units.size()));
}

log4cxx::LoggerPtr ConsoleCommandReader::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Simulator.ConsoleCommandReader");
    return logger;
}

} // namespace quorix::Simulator
