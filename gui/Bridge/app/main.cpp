// quorix-bridge: the units found on the local networks, published to an MQTT broker.
#include "bridge/Bridge.h"
#include "bridge/BridgeOptions.h"

#include "core/EpollEventDispatcher.h"
#include "programsupport/TerminationSignalWatcher.h"
#include "programsupport/Version.h"

#include <logtap/QuorixConsoleAppender.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <log4cxx/patternlayout.h>
#include <log4cxx/xml/domconfigurator.h>

#include <clocale>
#include <cstdio>

using quorix::Bridge::Bridge;
using quorix::Bridge::BridgeOptions;

namespace {

const char* const PROGRAM = "quorix-bridge";

int failure(const QString& reason, int exitCode) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, qPrintable(reason));
    return exitCode;
}

// Warnings to stderr (INFO with -v), the units' own log lines off; or the given configuration.
void configureLogging(const BridgeOptions& options) {
    if (!options.logConfig.isEmpty()) {
        log4cxx::xml::DOMConfigurator::configure(options.logConfig.toStdString());
        return;
    }
    auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%d{ISO8601} %-5p %c - %m%n"));
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    root->addAppender(std::make_shared<log4cxx::QuorixConsoleAppender>(layout));
    root->setLevel(options.verbose ? log4cxx::Level::getInfo() : log4cxx::Level::getWarn());
    log4cxx::Logger::getLogger("quorix.Application.DeviceLogger")->setLevel(log4cxx::Level::getOff());
}

} // namespace

int main(int argc, char* argv[]) {
    auto* dispatcher = new quorix::Application::EpollEventDispatcher;
    if (!dispatcher->isValid())
        return failure(dispatcher->errorString(), 1);
    QCoreApplication::setEventDispatcher(dispatcher);
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QLatin1String(PROGRAM));
    QCoreApplication::setApplicationVersion(QLatin1String(quorix::ProgramSupport::VERSION));

    BridgeOptions options;
    switch (options.parse(QCoreApplication::arguments())) {
    case BridgeOptions::Outcome::Help:
        std::fputs(qPrintable(BridgeOptions::helpText()), stdout);
        return 0;
    case BridgeOptions::Outcome::Version:
        std::printf("%s %s\n", PROGRAM, quorix::ProgramSupport::VERSION);
        return 0;
    case BridgeOptions::Outcome::Error:
        return failure(options.errorString(), BridgeOptions::USAGE_EXIT_CODE);
    case BridgeOptions::Outcome::Run:
        break;
    }
    if (!options.logConfig.isEmpty() && !QFileInfo(options.logConfig).isReadable())
        return failure(QStringLiteral("cannot read the log configuration %1").arg(options.logConfig),
                       BridgeOptions::USAGE_EXIT_CODE);
    configureLogging(options);

    quorix::ProgramSupport::TerminationSignalWatcher termination;
    if (!termination.isWatching())
        return failure(QStringLiteral("cannot watch for SIGTERM and SIGINT"), 1);
    Bridge bridge(options);
    if (!bridge.start())
        return failure(bridge.errorString(), 1);
    QObject::connect(&termination, &quorix::ProgramSupport::TerminationSignalWatcher::terminationRequested,
                     &application, [&bridge] {
                         bridge.stop();
                         QCoreApplication::quit();
                     });
    return QCoreApplication::exec();
}
