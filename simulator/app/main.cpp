#include "ConsoleCommandReader.h"
#include "SimulatorCommandLine.h"

#include "programsupport/TerminationSignalWatcher.h"
#include "programsupport/Version.h"
#include "unitsim/DescriptorLimit.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/QX4200AdapterModel.h"
#include "unitsim/UnitSimulator.h"

#include <logtap/Log4CxxPrintWrapper.h>
#include <logtap/QuorixConsoleAppender.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace quorix::Simulator;
using quorix::ProgramSupport::TerminationSignalWatcher;

namespace {

// Descriptors per unit: its three sockets and one client, and two (ports 42001 and 42000) per broadcast
// address; per adapter: its listener and two addresses; and a reserve for the rest of the program.
constexpr quint64 DESCRIPTORS_PER_UNIT = 4;
constexpr quint64 DESCRIPTORS_PER_BROADCAST_LISTENER = 2;
constexpr quint64 DESCRIPTORS_PER_ADAPTER = 3;
constexpr quint64 RESERVED_DESCRIPTORS = 64;

// The logger is created once, on the first call, and shared by main and the signal handler.
log4cxx::LoggerPtr getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Simulator.qx5200-sim");
    return logger;
}

// The reason the program cannot start, in one line.
int startFailure(const QString& reason) {
    // Returns 1 so that main can return it directly as the exit status; the prefix is the
    // application name set in main.
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(reason));
    return 1;
}

// Called only after the options are processed, so --help, --version and invalid options exit
// before any appender is added; verbose lowers the root level from info to debug.
void configureLogging(bool verbose) {
    auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%d{HH:mm:ss.SSS} %-5p %c - %m%n"));
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    root->addAppender(std::make_shared<log4cxx::QuorixConsoleAppender>(layout));
    root->setLevel(verbose ? log4cxx::Level::getDebug() : log4cxx::Level::getInfo());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // Log lines print numbers with a point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("qx5200-sim"));
    QCoreApplication::setApplicationVersion(QLatin1String(quorix::ProgramSupport::VERSION));
    SimulatorCommandLine commandLine;
    commandLine.process(QCoreApplication::arguments());
    configureLogging(commandLine.isVerbose());

    // The soft limit is raised to the hard limit first, and only then compared with what the units
    // need.
    DescriptorLimit descriptors;
    if (!descriptors.raiseToHardLimit())
        return startFailure(descriptors.errorString());
    // For example, 100 units, 1 broadcast listener and 10 adapters need 100 * (4 + 1 * 2) + 10 * 3
    // + 64 = 694 descriptors.
    const quint64 needed = quint64(commandLine.profiles().size()) *
                               (DESCRIPTORS_PER_UNIT + quint64(commandLine.broadcastListeners().size()) *
                                                           DESCRIPTORS_PER_BROADCAST_LISTENER) +
                           quint64(commandLine.adapterProfiles().size()) * DESCRIPTORS_PER_ADAPTER +
                           RESERVED_DESCRIPTORS;
    log4cxx::Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getInfo(), "descriptor limit %llu (was %llu), %llu needed",
        static_cast<unsigned long long>(descriptors.current()),
        static_cast<unsigned long long>(descriptors.previous()), static_cast<unsigned long long>(needed));
    if (descriptors.current() < needed)
        return startFailure(
            QStringLiteral("%1 units need %2 file descriptors, the hard limit is %3 (ulimit -Hn)")
                .arg(commandLine.profiles().size())
                .arg(needed)
                .arg(descriptors.current()));

    // Measures the construction and start of units, responders and adapters for the startup log
    // line.
    QElapsedTimer startTime;
    startTime.start();
    std::vector<std::unique_ptr<UnitSimulator>> units;
    QList<UnitSimulator*> unitPointers;
    UnitSimulator* loopbackUnit = nullptr;
    // The vector units owns each simulator; unitPointers holds borrowed pointers to the same
    // objects, which stay valid until main returns. A failure mode is set only when it differs
    // from Normal.
    for (const UnitProfile& profile : commandLine.profiles()) {
        auto unit = std::make_unique<UnitSimulator>(profile);
        unit->setNetworkPolicy(commandLine.networkPolicy());
        unit->setFaultSubType(commandLine.faultSubType());
        unit->setSearchDelayMs(commandLine.searchDelayMs());
        unit->setConfigDelayMs(commandLine.configDelayMs());
        unit->setRole(commandLine.role());
        if (!commandLine.stateFile().isEmpty())
            unit->setStateFile(commandLine.stateFile());
        unit->setConfigAssignment(commandLine.configAssignment());
        unit->setVerbose(commandLine.isVerbose());
        if (commandLine.failureMode() != FailureMode::Normal)
            unit->setFailureMode(commandLine.failureMode());
        if (profile.address == QHostAddress(QHostAddress::LocalHost))
            loopbackUnit = unit.get();
        unitPointers.append(unit.get());
        units.push_back(std::move(unit));
    }
    // A unit on 127.0.0.1 owns both loopback search ports itself, so it answers for all units.
    if (commandLine.answersLoopbackSearch() && loopbackUnit) {
        // The loopback unit also gets its own profile, so its search answers cover every unit,
        // itself included.
        for (UnitSimulator* unit : unitPointers)
            loopbackUnit->addSearchProfile(&unit->profile(), &unit->failures());
    }
    // Units start in profile order, and each one binds its broadcast listeners right after its own
    // start; the first failure ends the program with that unit's name and reason.
    for (UnitSimulator* unit : unitPointers) {
        if (!unit->start())
            return startFailure(QStringLiteral("unit %1: %2").arg(unit->profile().name, unit->errorString()));
        for (const QHostAddress& broadcast : commandLine.broadcastListeners()) {
            if (!unit->listenBroadcast(broadcast))
                return startFailure(
                    QStringLiteral("unit %1: %2").arg(unit->profile().name, unit->errorString()));
        }
    }
    // The panels search on 42001, the configurator on 42000.
    std::vector<std::unique_ptr<DiscoveryResponder>> discovery;
    for (const quint16 port :
         {DiscoveryResponder::SEARCH_PORT, DiscoveryResponder::CONFIGURATION_SEARCH_PORT}) {
        // The condition is the same for both ports, so either both responders are created or
        // neither is.
        if (!commandLine.answersLoopbackSearch() || loopbackUnit)
            break;
        auto responder = std::make_unique<DiscoveryResponder>();
        responder->setNetworkPolicy(commandLine.networkPolicy());
        for (UnitSimulator* unit : unitPointers)
            responder->addProfile(&unit->profile(), &unit->failures());
        if (!responder->start(QHostAddress::LocalHost, port))
            return startFailure(
                responder->errorString() +
                QStringLiteral(" (is another simulator running? --no-discovery starts without the "
                               "loopback search)"));
        discovery.push_back(std::move(responder));
    }
    std::vector<std::unique_ptr<QX4200AdapterModel>> adapters;
    // Adapters start only after all units and responders are bound, and each shares the unit
    // network policy and the one adapter failure mode.
    for (const AdapterProfile& profile : commandLine.adapterProfiles()) {
        auto adapter = std::make_unique<QX4200AdapterModel>(profile);
        adapter->setNetworkPolicy(commandLine.networkPolicy());
        adapter->setFailureMode(commandLine.adapterFailureMode());
        if (!adapter->start())
            return startFailure(QStringLiteral("adapter %1").arg(adapter->errorString()));
        adapters.push_back(std::move(adapter));
    }
    log4cxx::Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getInfo(), "%d unit(s) from %s to %s started in %lld ms",
        int(unitPointers.size()), qPrintable(unitPointers.constFirst()->profile().address.toString()),
        qPrintable(unitPointers.constLast()->profile().address.toString()),
        static_cast<long long>(startTime.elapsed()));
    // Scripts and tests wait for this line: every unit and listener is bound.
    std::printf("ready: %d units on %s to %s\n", int(unitPointers.size()),
                qPrintable(unitPointers.constFirst()->profile().address.toString()),
                qPrintable(unitPointers.constLast()->profile().address.toString()));
    // Flushed so that a reader on a pipe sees the ready line at once instead of when the buffer
    // fills.
    std::fflush(stdout);

    TerminationSignalWatcher termination;
    // The handler receives the signal number, logs it and ends the event loop, which leads to the
    // shutdown below.
    QObject::connect(&termination, &TerminationSignalWatcher::terminationRequested, &application,
                     [](int signal) {
                         log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                                             "signal %d: stopping", signal);
                         QCoreApplication::quit();
                     });
    // Declared after units, so it is destroyed before the simulators whose pointers it holds.
    std::unique_ptr<ConsoleCommandReader> commands;
    // isatty yields 1 only when stdin is a terminal; readsCommands weighs that against --commands
    // and --no-commands.
    if (commandLine.readsCommands(::isatty(STDIN_FILENO) == 1))
        commands = std::make_unique<ConsoleCommandReader>(unitPointers);
    const int result = QCoreApplication::exec();
    for (UnitSimulator* unit : unitPointers)
        unit->stop();
    for (const auto& responder : discovery)
        responder->stop();
    for (const auto& adapter : adapters)
        adapter->stop();
    // Logging shuts down last, so that messages written while units, responders and adapters stop
    // still reach the appender.
    log4cxx::LogManager::shutdown();
    return result;
}
