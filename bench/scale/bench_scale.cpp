// Many units in one process: N DeviceConnections with keep-alive against qx5200-sim playing N units on a
// loopback block of their own. Reports the connect time, then over a window (30 s by default) the CPU
// per unit (process CPU time / window / N, in % of one core), the RSS per unit (growth since before the
// connections were made / N) and how many units stayed connected and alive for the whole window.
// Also the CPU time per received datagram; --per-connection-sockets gives every connection a data socket
// of its own instead of the shared one, to compare. It runs on the epoll event dispatcher; --dispatcher qt
// runs it on Qt's own, to compare. --keepalive-probes switches the operating system's keep-alive probes on
// the control sockets (on by default, as the product); "both" measures a window without them, switches them
// on for every connection and measures a second window of the same length, and prints the ratios.
//   bench_scale [--units N] [--window SECONDS] [--ip FIRST-UNIT-ADDRESS] [--simulator-log FILE]
//               [--per-connection-sockets] [--dispatcher epoll|qt] [--keepalive-probes off|on|both]
#include "BenchProgram.h"
#include "ProcessUsage.h"
#include "SimulatorProcess.h"
#include "UnitClient.h"

#include "core/EpollEventDispatcher.h"
#include "unitsim/DescriptorLimit.h"
#include "unitsim/UnitProfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <log4cxx/logger.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Descriptors per unit: the control and the data socket.
constexpr quint64 DESCRIPTORS_PER_UNIT = 2;
constexpr quint64 RESERVED_DESCRIPTORS = 64;
constexpr int CONNECT_TIMEOUT_MS = 120000;
constexpr int SETTLE_MS = 2000;
constexpr int PROBE_SWITCH_BATCHES = 20;
constexpr int PROBE_SWITCH_INTERVAL_MS = 100;

// What one measuring window saw.
struct WindowFigures {
    double cpuPercent = 0;
    double rssKiBPerUnit = 0;
    double simulatorCpuPercent = 0;
    int disconnects = 0;
    int aliveThroughout = 0;
};

using Clients = std::vector<std::unique_ptr<UnitClient>>;

WindowFigures measureWindow(const Clients& clients, const SimulatorProcess& simulator, int windowSeconds,
                            const ProcessUsage& beforeConnections, const char* label) {
    for (const std::unique_ptr<UnitClient>& client : clients)
        client->resetCounters();
    const ProcessUsage windowStart = ProcessUsage::of();
    const ProcessUsage simulatorStart = ProcessUsage::of(simulator.processId());
    QElapsedTimer window;
    window.start();
    quorix::bench::runEventLoopFor(windowSeconds * 1000);
    const double seconds = double(window.elapsed()) / 1000.0;
    const ProcessUsage windowEnd = ProcessUsage::of();
    const ProcessUsage simulatorEnd = ProcessUsage::of(simulator.processId());

    const int units = int(clients.size());
    WindowFigures figures;
    qint64 datagrams = 0;
    int aliveLosses = 0;
    for (const std::unique_ptr<UnitClient>& client : clients) {
        figures.disconnects += client->disconnects();
        aliveLosses += client->aliveLosses();
        datagrams += client->datagrams();
        if (client->stayedAlive())
            ++figures.aliveThroughout;
    }
    figures.cpuPercent = 100.0 * (windowEnd.cpuSeconds - windowStart.cpuSeconds) / seconds;
    const double rssGrowthKiB = double(windowEnd.residentBytes - beforeConnections.residentBytes) / 1024.0;
    figures.rssKiBPerUnit = rssGrowthKiB / units;
    figures.simulatorCpuPercent = 100.0 * (simulatorEnd.cpuSeconds - simulatorStart.cpuSeconds) / seconds;
    std::printf(
        "%swindow %.1f s: connected and alive throughout %d of %d (disconnects %d, alive losses %d)\n", label,
        seconds, figures.aliveThroughout, units, figures.disconnects, aliveLosses);
    std::printf("client CPU %.2f %% of a core, %.4f %% per unit; RSS growth %.1f MiB, %.1f KiB per unit\n",
                figures.cpuPercent, figures.cpuPercent / units, rssGrowthKiB / 1024.0, figures.rssKiBPerUnit);
    std::printf("datagrams %lld (%.0f per second), client CPU %.3f us per datagram\n",
                static_cast<long long>(datagrams), double(datagrams) / seconds,
                datagrams > 0 ? 1e6 * (windowEnd.cpuSeconds - windowStart.cpuSeconds) / double(datagrams)
                              : 0.0);
    std::printf("simulator CPU %.2f %% of a core, RSS %.1f MiB\n", figures.simulatorCpuPercent,
                double(simulatorEnd.residentBytes) / (1024.0 * 1024.0));
    std::fflush(stdout);
    return figures;
}

// The dispatcher is chosen before the application object exists, so before the options are parsed.
QString dispatcherArgument(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dispatcher") == 0 && i + 1 < argc)
            return QString::fromLocal8Bit(argv[i + 1]);
        if (std::strncmp(argv[i], "--dispatcher=", 13) == 0)
            return QString::fromLocal8Bit(argv[i] + 13);
    }
    return QStringLiteral("epoll");
}

} // namespace

int main(int argc, char* argv[]) {
    const QString dispatcherName = dispatcherArgument(argc, argv);
    if (dispatcherName == QLatin1String("epoll")) {
        auto* dispatcher = new quorix::Application::EpollEventDispatcher;
        if (!dispatcher->isValid())
            quorix::bench::failProgram("bench_scale", dispatcher->errorString());
        QCoreApplication::setEventDispatcher(dispatcher);
    } else if (dispatcherName != QLatin1String("qt")) {
        quorix::bench::failProgram("bench_scale", QStringLiteral("--dispatcher is epoll or qt"));
    }
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("N DeviceConnections against qx5200-sim --units N."));
    parser.addHelpOption();
    const QCommandLineOption unitsOption(QStringLiteral("units"), QStringLiteral("Units (default 100)."),
                                         QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption windowOption(QStringLiteral("window"),
                                          QStringLiteral("Measuring window in seconds (default 30)."),
                                          QStringLiteral("seconds"), QStringLiteral("30"));
    const QCommandLineOption addressOption(QStringLiteral("ip"),
                                           QStringLiteral("First unit's address (default 127.1.0.1)."),
                                           QStringLiteral("address"), QStringLiteral("127.1.0.1"));
    const QCommandLineOption simulatorLogOption(QStringLiteral("simulator-log"),
                                                QStringLiteral("Keep the simulator's log in this file."),
                                                QStringLiteral("file"));
    const QCommandLineOption perConnectionOption(QStringLiteral("per-connection-sockets"),
                                                 QStringLiteral("A data socket per connection."));
    const QCommandLineOption dispatcherOption(QStringLiteral("dispatcher"),
                                              QStringLiteral("Event dispatcher: epoll (default) or qt."),
                                              QStringLiteral("name"), QStringLiteral("epoll"));
    const QCommandLineOption probesOption(
        QStringLiteral("keepalive-probes"),
        QStringLiteral(
            "Keep-alive probes on the control sockets: on (default), off, or both (a window each)."),
        QStringLiteral("mode"), QStringLiteral("on"));
    parser.addOptions({unitsOption, windowOption, addressOption, simulatorLogOption, perConnectionOption,
                       dispatcherOption, probesOption});
    parser.process(application);
    const QString probes = parser.value(probesOption);
    if (probes != QLatin1String("on") && probes != QLatin1String("off") && probes != QLatin1String("both"))
        quorix::bench::failProgram("bench_scale", QStringLiteral("--keepalive-probes is on, off or both"));
    quorix::Application::DeviceConnection::setPerConnectionDataSocketsForTesting(
        parser.isSet(perConnectionOption));
    const int units = parser.value(unitsOption).toInt();
    const int windowSeconds = parser.value(windowOption).toInt();
    const QHostAddress first(parser.value(addressOption));
    if (units < 1 || windowSeconds < 1 || !first.isLoopback())
        quorix::bench::failProgram(
            "bench_scale",
            QStringLiteral("needs --units and --window of at least 1 and a 127.0.0.0/8 address"));
    quorix::bench::logWarningsToStderr();

    quorix::Simulator::DescriptorLimit descriptors;
    if (!descriptors.raiseToHardLimit())
        quorix::bench::failProgram("bench_scale", descriptors.errorString());
    const quint64 needed = quint64(units) * DESCRIPTORS_PER_UNIT + RESERVED_DESCRIPTORS;
    if (descriptors.current() < needed)
        quorix::bench::failProgram("bench_scale",
                                   QStringLiteral("%1 units need %2 descriptors, the limit is %3")
                                       .arg(units)
                                       .arg(needed)
                                       .arg(descriptors.current()));

    SimulatorProcess simulator;
    if (!simulator.start(units, first, parser.value(simulatorLogOption)))
        quorix::bench::failProgram("bench_scale", simulator.errorString());
    std::printf("units %d on %s to %s, %s dispatcher, keep-alive probes %s, descriptor limit %llu, simulator "
                "start-up %d ms\n",
                units, qPrintable(first.toString()),
                qPrintable(quorix::Simulator::UnitProfile::unitAddress(first, units - 1).toString()),
                qPrintable(dispatcherName), qPrintable(probes),
                static_cast<unsigned long long>(descriptors.current()), simulator.startUpMs());

    const ProcessUsage beforeConnections = ProcessUsage::of();
    Clients clients;
    clients.reserve(size_t(units));
    int connected = 0;
    QEventLoop connecting;
    for (int index = 0; index < units; ++index) {
        clients.push_back(
            std::make_unique<UnitClient>(quorix::Simulator::UnitProfile::unitAddress(first, index)));
        clients.back()->connection().setTcpKeepAliveProbesForTesting(probes == QLatin1String("on"));
        QObject::connect(clients.back().get(), &UnitClient::connected, &connecting, [&] {
            if (++connected == units)
                connecting.quit();
        });
    }
    QElapsedTimer connectTime;
    connectTime.start();
    for (const std::unique_ptr<UnitClient>& client : clients)
        client->connection().activateDeviceConnection();
    QTimer::singleShot(CONNECT_TIMEOUT_MS, &connecting, &QEventLoop::quit);
    connecting.exec();
    const qint64 connectMs = connectTime.elapsed();
    QSet<quint16> dataPorts;
    for (const std::unique_ptr<UnitClient>& client : clients)
        dataPorts.insert(client->connection().supervisionMessagesPort());
    std::printf("connected %d of %d in %.3f s; %d data sockets\n", connected, units,
                double(connectMs) / 1000.0, int(dataPorts.size()));

    quorix::bench::runEventLoopFor(SETTLE_MS);
    if (probes != QLatin1String("both")) {
        measureWindow(clients, simulator, windowSeconds, beforeConnections, "");
    } else {
        const WindowFigures without =
            measureWindow(clients, simulator, windowSeconds, beforeConnections, "without probes: ");
        // Switched on over two seconds, as connecting spreads them: switched on in one instant, the probes of
        // every connection leave in the same tick and overflow the loopback's receive backlog.
        for (int batch = 0; batch < PROBE_SWITCH_BATCHES; ++batch) {
            for (size_t index = size_t(batch); index < clients.size(); index += PROBE_SWITCH_BATCHES)
                clients[index]->connection().setTcpKeepAliveProbesForTesting(true);
            quorix::bench::runEventLoopFor(PROBE_SWITCH_INTERVAL_MS);
        }
        const WindowFigures with =
            measureWindow(clients, simulator, windowSeconds, beforeConnections, "with probes: ");
        std::printf("with/without probes: client CPU %.2f, RSS per unit %.2f, simulator CPU %.2f\n",
                    with.cpuPercent / without.cpuPercent, with.rssKiBPerUnit / without.rssKiBPerUnit,
                    with.simulatorCpuPercent / without.simulatorCpuPercent);
        std::fflush(stdout);
    }
    clients.clear();
    return 0;
}
