/*
 * Reads text commands from standard input and applies each one to every simulated unit. A socket
 * notifier on stdin calls onReadable, which gathers bytes into lines and passes each non-empty
 * line to execute. execute splits the verb from its argument: "mb-status" prints each unit's
 * manual balancing status, a verb from UNIT_COMMANDS runs its apply function on every unit, and a
 * failure-mode name sets that mode on every unit. Refusals are counted and logged with one reason.
 * commandList builds the help from the same tables, so a new UNIT_COMMANDS entry is both listed
 * and dispatched.
 */
#include "ConsoleCommandReader.h"

#include "unitsim/BalancingModel.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/ManualBalancingModel.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/MonitoringStreamModel.h"
#include "unitsim/PanelLockModel.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitSimulator.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <QSocketNotifier>

#include <cmath>

#include <unistd.h>

namespace quorix::Simulator {

namespace {

// A command besides the failure modes: its verb, what follows it in the help, and what it does to a unit;
// apply returns why the unit refused, empty when it did not.
struct UnitCommand {
    // Compared exactly with the first word of the line.
    const char* verb;
    // Used only in the help text, appended right after the verb.
    const char* argument;
    // Returns an empty string when the unit accepted the command, otherwise a refusal that execute
    // counts and logs.
    QString (*apply)(UnitSimulator& unit, const QString& argument);
};

// The numbers of a command's argument, each from 0 to maximum; false unless there are count of them.
bool parseNumbers(const QString& argument, int count, int maximum, QList<int>* numbers) {
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != count)
        return false;
    for (const QString& word : words) {
        bool ok = false;
        const int number = word.toInt(&ok);
        if (!ok || number < 0 || number > maximum)
            return false;
        numbers->append(number);
    }
    return true;
}

// The module a monitoring command names (1 or 2, as MODULE_1 or MODULE_2), or every module of the unit.
bool modulesOf(const QStringList& words, int index, UnitSimulator& unit, QList<int>* modules) {
    const int count = unit.monitoring().moduleCount();
    if (words.size() == index) {
        for (int module = 0; module < count; ++module)
            modules->append(module);
        return true;
    }
    if (words.size() != index + 1 ||
        (words.at(index) != QLatin1String("1") && words.at(index) != QLatin1String("2")))
        return false;
    modules->append(words.at(index).toInt() - 1);
    return true;
}

// The error key of a monitoring fault's name; a channel's faults belong to the module that owns it.
bool monitoringFaultKey(const QString& name, quint16* key) {
    using common_types::monitoring::ErrorStatus;
    // Names ending in 1 and 2 map to the channel of module 1 and module 2; voltage1 and voltage2
    // belong to module 1, voltage3 and voltage4 to module 2.
    static const QList<QPair<QString, quint16>> keys = {
        {QStringLiteral("ae1"), ErrorStatus::AE_CHANNEL1_SENSOR_ERROR_M1},
        {QStringLiteral("ae2"), ErrorStatus::AE_CHANNEL2_SENSOR_ERROR_M2},
        {QStringLiteral("shorted1"), ErrorStatus::AE_CHANNEL1_SHORTED_M1},
        {QStringLiteral("shorted2"), ErrorStatus::AE_CHANNEL2_SHORTED_M2},
        {QStringLiteral("voltage1"), ErrorStatus::VOLTAGE1_BAD_M1},
        {QStringLiteral("voltage2"), ErrorStatus::VOLTAGE2_BAD_M1},
        {QStringLiteral("voltage3"), ErrorStatus::VOLTAGE3_BAD_M2},
        {QStringLiteral("voltage4"), ErrorStatus::VOLTAGE4_BAD_M2},
        {QStringLiteral("control1"), ErrorStatus::SYSTEM_CONTROL_BAD_M1},
        {QStringLiteral("control2"), ErrorStatus::SYSTEM_CONTROL_BAD_M2},
    };
    for (const auto& entry : keys) {
        if (entry.first == name) {
            *key = entry.second;
            return true;
        }
    }
    return false;
}

// Returns the usage text for any form it does not recognise. Loops over modules stop at the first
// refusal, so modules handled before it keep their change.
QString applyMonitoringCommand(UnitSimulator& unit, const QString& argument) {
    using Event = MonitoringSignalGenerator::Event;
    const QString usage = QStringLiteral(
        "monitoring takes start|stop [1|2], state supervision|setup|calibration, event contact|gap|crash "
        "[1|2], gap <n>, fault ae1|ae2|shorted1|shorted2|voltage1..4|control1|control2 on|off, push <limit> "
        "[1|2], crash [1|2]");
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return usage;
    MonitoringModel& monitoring = unit.monitoring();
    const QString& action = words.at(0);
    QList<int> modules;
    if (action == QLatin1String("start") || action == QLatin1String("stop")) {
        if (!modulesOf(words, 1, unit, &modules))
            return usage;
        for (int module : modules) {
            if (!monitoring.setStarted(module, action == QLatin1String("start")))
                return QStringLiteral("no module %1").arg(module + 1);
        }
        return QString();
    }
    if (action == QLatin1String("state") && words.size() == 2) {
        static const QStringList states = {QStringLiteral("supervision"), QStringLiteral("setup"),
                                           QStringLiteral("calibration")};
        // The index 0 to 2 is handed on as the state number; an unknown word gives -1 and thus the
        // usage.
        const int state = int(states.indexOf(words.at(1)));
        return state >= 0 && monitoring.setState(state) ? QString() : usage;
    }
    // Modules are read from the third word: "event gap 2" triggers a gap on module index 1. A
    // malformed line skips the remaining branches, none of which is "event", and ends in the
    // usage.
    if (action == QLatin1String("event") && words.size() >= 2 && modulesOf(words, 2, unit, &modules)) {
        static const QStringList events = {QStringLiteral("contact"), QStringLiteral("gap"),
                                           QStringLiteral("crash")};
        // The index is cast straight to Event, so this list must follow that enum's order.
        const int event = int(events.indexOf(words.at(1)));
        if (event < 0)
            return usage;
        for (int module : modules) {
            if (!monitoring.triggerEvent(Event(event), module))
                return QStringLiteral("no module %1").arg(module + 1);
        }
        return QString();
    }
    // one second of samples above the limit of the active set
    if (action == QLatin1String("push") && words.size() >= 2 && modulesOf(words, 2, unit, &modules)) {
        const int limit = words.at(1).toInt();
        for (int module : modules) {
            // SAMPLES_PER_SECOND samples, i.e. one second's worth, are pushed above the given
            // limit.
            if (!monitoring.pushSampleAbove(module, limit, MonitoringSignalGenerator::SAMPLES_PER_SECOND))
                return QStringLiteral("module %1 has no streamed limit %2").arg(module + 1).arg(words.at(1));
        }
        return QString();
    }
    // one sample above the crash limit inside the next message
    if (action == QLatin1String("crash") && modulesOf(words, 1, unit, &modules)) {
        for (int module : modules) {
            if (!monitoring.pushCrashSample(module))
                return QStringLiteral("module %1 has no crash channel").arg(module + 1);
        }
        return QString();
    }
    // A gap applies to the unit's monitoring stream as a whole, not to one module.
    if (action == QLatin1String("gap") && words.size() == 2) {
        bool ok = false;
        const uint skipped = words.at(1).toUInt(&ok);
        if (!ok)
            return usage;
        unit.monitoringStream().injectGap(skipped);
        return QString();
    }
    quint16 key = 0;
    // Requires exactly three words, a known fault name and on or off; setError returning false
    // means the unit lacks the module owning that fault.
    if (action == QLatin1String("fault") && words.size() == 3 && monitoringFaultKey(words.at(1), &key) &&
        (words.at(2) == QLatin1String("on") || words.at(2) == QLatin1String("off")))
        return monitoring.setError(key, words.at(2) == QLatin1String("on"))
                   ? QString()
                   : QStringLiteral("the unit has no module for %1").arg(words.at(1));
    return usage;
}

// Order sets the order in the help text. execute scans all entries and keeps the last match, so
// each verb must appear only once.
const UnitCommand UNIT_COMMANDS[] = {
    {"lock", "",
     [](UnitSimulator& unit, const QString&) {
         unit.panelLock().setLocked(true);
         return QString();
     }},
    {"unlock", "",
     [](UnitSimulator& unit, const QString&) {
         unit.panelLock().setLocked(false);
         return QString();
     }},
    {"time-indication", "",
     [](UnitSimulator& unit, const QString&) {
         unit.systemTime().sendIndication();
         return QString();
     }},
    {"log", " <text>",
     [](UnitSimulator& unit, const QString& text) {
         unit.logMessages().send(text);
         return QString();
     }},
    {"drop-once", "",
     [](UnitSimulator& unit, const QString&) {
         unit.dropConnections();
         return QString();
     }},
    {"balance", "",
     [](UnitSimulator& unit, const QString&) {
         QString reason;
         // The balancing model fills reason when it refuses; empty means accepted.
         unit.balancing().startAutomaticBalancing(&reason);
         return reason;
     }},
    {"rpm", " <n>",
     [](UnitSimulator& unit, const QString& argument) {
         QList<int> numbers;
         // parseNumbers lets 0 through, so a zero speed is rejected separately.
         if (!parseNumbers(argument, 1, 60000, &numbers) || numbers.at(0) == 0)
             return QStringLiteral("rpm needs a speed from 1 to 60000");
         unit.balancing().setRpm(numbers.at(0));
         return QString();
     }},
    {"unbalance", " <plane> <value>",
     [](UnitSimulator& unit, const QString& argument) {
         QList<int> numbers;
         // Plane 1 or 2 and value 0 to 30000; the plane is passed on zero-based.
         if (!parseNumbers(argument, 2, 30000, &numbers) || numbers.at(0) < 1 || numbers.at(0) > 2)
             return QStringLiteral("unbalance needs a plane (1 or 2) and a value from 0 to 30000");
         unit.balancing().setRotorUnbalance(numbers.at(0) - 1, numbers.at(1));
         return QString();
     }},
    {"set", " <n>",
     [](UnitSimulator& unit, const QString& argument) {
         QList<int> numbers;
         if (!parseNumbers(argument, 1, 255, &numbers))
             return QStringLiteral("set needs a set number");
         QString reason;
         unit.balancing().switchActiveSet(numbers.at(0), &reason);
         return reason;
     }},
    {"fault", " <name>",
     [](UnitSimulator& unit, const QString& name) {
         BalancingFault fault = BalancingFault::None;
         // Trimmed because a doubled space after the verb leaves leading spaces in the argument:
         // "fault  x" gives " x".
         if (!balancingFaultFromName(name.trimmed(), &fault))
             return QStringLiteral("valid faults are %1")
                 .arg(balancingFaultNames().join(QStringLiteral(", ")));
         unit.balancing().setFault(fault, true);
         return QString();
     }},
    {"clear-faults", "",
     [](UnitSimulator& unit, const QString&) {
         unit.balancing().clearFaults();
         return QString();
     }},
    {"balancing", " error <reason>",
     [](UnitSimulator& unit, const QString& argument) {
         const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
         // A placeholder; it is only used after runErrorFromName has set it.
         RunError error = RunError::SensorFailure;
         if (words.size() != 2 || words.at(0) != QLatin1String("error") ||
             !runErrorFromName(words.at(1), &error))
             return QStringLiteral("balancing takes error %1").arg(runErrorNames().join(QLatin1Char('|')));
         unit.balancing().failRun(error);
         return QString();
     }},
    {"monitoring", " start|stop|state|event|gap|fault|push|crash ...", applyMonitoringCommand},
    {"mb-fault", " <name>",
     [](UnitSimulator& unit, const QString& name) {
         ManualBalancingFault fault = ManualBalancingFault::None;
         if (!manualBalancingFaultFromName(name.trimmed(), &fault))
             return QStringLiteral("valid manual-balancing faults are %1")
                 .arg(manualBalancingFaultNames().join(QStringLiteral(", ")));
         unit.manualBalancing().setFault(fault, true);
         return QString();
     }},
    {"mb-clear-faults", "",
     [](UnitSimulator& unit, const QString&) {
         unit.manualBalancing().clearFaults();
         return QString();
     }},
    {"mb-misplace", " <plane> <degrees>",
     [](UnitSimulator& unit, const QString& argument) {
         const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
         bool ok = words.size() == 2;
         // Each parse runs only if the previous step succeeded, so ok ends false at the first
         // failure.
         const int plane = ok ? words.at(0).toInt(&ok) : 0;
         const double degrees = ok ? words.at(1).toDouble(&ok) : 0;
         // The plane is checked against this unit's plane count, so the same line can be refused
         // by some units and accepted by others; isfinite rejects NaN and infinities.
         if (!ok || plane < 1 || plane > unit.balancing().planes() || !std::isfinite(degrees))
             return QStringLiteral("mb-misplace needs a plane of the unit and degrees");
         unit.manualBalancing().misplace(plane - 1, degrees);
         return QString();
     }},
};

// Handled before the table lookup and listed last in the help.
constexpr char STATUS_VERB[] = "mb-status";

// At most this many bytes wait for the end of a line.
constexpr qsizetype MAX_LINE = 4096;

} // namespace

// The unit list is fixed here; every command goes to all of these units. The notifier is a child
// of this object, and the help is logged once at start.
ConsoleCommandReader::ConsoleCommandReader(const QList<UnitSimulator*>& units, QObject* parent)
    : QObject(parent)
    , m_units(units)
    , m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(m_notifier, &QSocketNotifier::activated, this, &ConsoleCommandReader::onReadable);
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                        "commands on stdin apply to all %d unit(s): %s", int(m_units.size()),
                                        commandList().toUtf8().constData());
}

// Failure modes first, then "resume", then each table verb with its argument hint, e.g. "rpm <n>",
// then "mb-status".
QString ConsoleCommandReader::commandList() {
    QStringList commands;
    for (const FailureModeInfo& info : failureModeInfos())
        commands.append(QLatin1String(info.name));
    commands.append(QStringLiteral("resume"));
    for (const UnitCommand& command : UNIT_COMMANDS)
        commands.append(QLatin1String(command.verb) + QLatin1String(command.argument));
    commands.append(QLatin1String(STATUS_VERB));
    return commands.join(QStringLiteral(", "));
}

void ConsoleCommandReader::onReadable() {
    char buffer[512];
    // At most 512 bytes per notification; anything left in stdin is read on the next one.
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (count <= 0) {
        // Covers both end of file and a read error; without disabling, the notifier would keep
        // firing on a stream with nothing more to give.
        m_notifier->setEnabled(false); // end of input: keep running without commands
        return;
    }
    m_pending.append(buffer, qsizetype(count));
    qsizetype end;
    // Runs each complete line and keeps the incomplete tail: "lock\nrpm 3" runs lock and leaves
    // "rpm 3" for later bytes.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        if (!line.isEmpty())
            execute(line);
    }
    // Caps the bytes held while no newline arrives.
    if (m_pending.size() > MAX_LINE)
        m_pending.clear();
}

void ConsoleCommandReader::execute(const QString& command) {
    // The verb is the text before the first space; the argument is everything after it, empty when
    // there is no space.
    const QString verb = command.section(QLatin1Char(' '), 0, 0);
    const QString argument = command.section(QLatin1Char(' '), 1);
    // Checked first and takes no argument; any further words are ignored.
    if (verb == QLatin1String(STATUS_VERB))
        return showManualBalancingStatus();
    const UnitCommand* unitCommand = nullptr;
    for (const UnitCommand& candidate : UNIT_COMMANDS) {
        if (verb == QLatin1String(candidate.verb))
            unitCommand = &candidate;
    }
    FailureMode mode = FailureMode::Normal;
    const bool isFailureMode = failureModeFromName(verb, &mode);
    // An unknown verb touches no unit and logs the full list of valid commands.
    if (!unitCommand && !isFailureMode) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "unknown command \"%s\"; valid are: %s",
                                            command.toUtf8().constData(), commandList().toUtf8().constData());
        return;
    }
    // Counts refusing units, but reason keeps only the last unit's refusal.
    int refused = 0;
    QString reason;
    for (UnitSimulator* unit : m_units) {
        if (!unitCommand) {
            // Setting a failure mode cannot be refused, so such commands always log as applied to
            // every unit.
            unit->setFailureMode(mode);
            continue;
        }
        const QString refusal = unitCommand->apply(*unit, argument);
        if (!refusal.isEmpty()) {
            ++refused;
            reason = refusal;
        }
    }
    if (refused == 0)
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                            "command \"%s\" applied to all %d unit(s)",
                                            command.toUtf8().constData(), int(m_units.size()));
    else
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getWarn(), "command \"%s\" refused by %d of %d unit(s): %s",
            command.toUtf8().constData(), refused, int(m_units.size()), reason.toUtf8().constData());
}

log4cxx::LoggerPtr ConsoleCommandReader::getLogger() {
    // A function-local static: the logger is looked up once, on the first call.
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Simulator.ConsoleCommandReader");
    return logger;
}

// One line per unit: its manual balancing's state, status and residuals.
void ConsoleCommandReader::showManualBalancingStatus() {
    for (UnitSimulator* unit : m_units)
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "unit %s: %s",
                                            unit->profile().name.toUtf8().constData(),
                                            unit->manualBalancing().describe().toUtf8().constData());
}

} // namespace quorix::Simulator
