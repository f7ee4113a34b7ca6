// quorix-bridge: the units found on the local networks, published to an MQTT broker.
#include "bridge/BridgeProgram.h"

#include "core/EpollEventDispatcher.h"
#include "programsupport/TerminationSignalWatcher.h"
#include "programsupport/Version.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>

using quorix::Bridge::BridgeProgram;

int main(int argc, char* argv[]) {
    // The dispatcher is created before QCoreApplication, since Qt takes a custom event dispatcher
    // only when it is set before the application object exists.
    auto* dispatcher = new quorix::Application::EpollEventDispatcher;
    if (!dispatcher->isValid()) {
        std::fprintf(stderr, "quorix-bridge: %s\n", qPrintable(dispatcher->errorString()));
        return BridgeProgram::FAILURE_EXIT_CODE;
    }
    QCoreApplication::setEventDispatcher(dispatcher);
    QCoreApplication application(argc, argv);
    // Constructing QCoreApplication sets the C locale from the environment; LC_NUMERIC goes back
    // to "C" afterwards so numbers print and parse with a '.' decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("quorix-bridge"));
    QCoreApplication::setApplicationVersion(QLatin1String(quorix::ProgramSupport::VERSION));

    quorix::ProgramSupport::TerminationSignalWatcher termination;
    if (!termination.isWatching()) {
        std::fputs("quorix-bridge: cannot watch for SIGTERM and SIGINT\n", stderr);
        return BridgeProgram::FAILURE_EXIT_CODE;
    }
    BridgeProgram program(QStringLiteral("quorix-bridge"), QStringLiteral("quorix-bridge"));
    // Anything but RUNNING is already the exit code, with its error line written.
    const int started = program.start(QCoreApplication::arguments());
    if (started != BridgeProgram::RUNNING)
        return started;
    // The lambda holds program by reference, which stays valid because program outlives exec();
    // stop()'s exit code becomes exec()'s return value.
    QObject::connect(&termination, &quorix::ProgramSupport::TerminationSignalWatcher::terminationRequested,
                     &application, [&program] { QCoreApplication::exit(program.stop()); });
    return QCoreApplication::exec();
}
