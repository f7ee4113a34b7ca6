// What every connected unit costs: N device objects (connection, dispatcher, three sub-protocols, both
// applications, logger, time synchronizer) against qx5200-sim playing N units in its own process, and in
// comparison N bare DeviceConnections with keep-alive only. After all are connected and a settling time,
// it measures over a window (10 s by default) the process CPU time in % of one core, the resident memory
// per unit (RSS after connecting minus before creating, divided by N; in total and the private part without
// the pages of mapped files) and the datagrams received.
//   bench_device [--units N] [--window SECONDS] [--variant devices|connections] [--ip FIRST-UNIT-ADDRESS]
//                [--no-recording]   (devices: supervision recording switched off, as a headless program does)
// Run each variant in its own process for clean memory figures. The units live on 127.2.0.0/22 by
// default, away from the tests' blocks (127.64.0.0 and above) and from bench_scale's (127.1.0.0).
#include "BenchProgram.h"
#include "ProcessUsage.h"
#include "SimulatorProcess.h"
#include "UnitClient.h"

#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "scanlet/DeviceInfo.h"
#include "unitsim/DescriptorLimit.h"
#include "unitsim/UnitProfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSharedPointer>

#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Descriptors per unit: the control and the data socket.
constexpr quint64 DESCRIPTORS_PER_UNIT = 2;
// Descriptors kept free for everything besides the units; e.g. 100 units need 100 * 2 + 64 = 264.
constexpr quint64 RESERVED_DESCRIPTORS = 64;
constexpr int CONNECT_TIMEOUT_MS = 180000;
// Lets the burst of connecting settle before the window, so that burst is not part of the CPU
// figure.
constexpr int SETTLE_MS = 3000;

// One variant's units: creates them, starts connecting and says how many are connected.
struct Variant {
    // The four callbacks share the caller's held vector and datagram counter by reference; main
    // calls create once per unit, then connectAll, polls connectedCount, and calls release at the
    // end.
    std::function<void(const QHostAddress& address, int index)> create;
    std::function<void()> connectAll;
    std::function<int()> connectedCount;
    std::function<void()> release;
};

// Device objects as the device manager holds them.
Variant devices(std::vector<QSharedPointer<quorix::Application::Device>>& held, qint64& datagrams,
                bool recording) {
    using quorix::Application::Device;
    using quorix::Application::DeviceConnection;
    Variant variant;
    variant.create = [&held, &datagrams, recording](const QHostAddress& address, int index) {
        const auto info = quorix::Scanlet::DeviceInfoPtr::create();
        info->setDeviceIP(address);
        info->setDeviceName(QStringLiteral("BENCH-%1").arg(index + 1));
        info->setBundleVersion(QStringLiteral("6.1.0"));
        // With deleteLater as the deleter, the last reference going away only posts the deletion;
        // release delivers those events.
        QSharedPointer<Device> device(new Device, &QObject::deleteLater);
        device->init(info, nullptr);
        device->dataMonitoring()->module1()->setRecordingEnabled(recording);
        device->dataMonitoring()->module2()->setRecordingEnabled(recording);
        // The connection is looked up among the device's children; device.get() as the context
        // object drops this slot when the device is destroyed.
        QObject::connect(device->findChild<DeviceConnection*>(), &DeviceConnection::newUdpDataReceived,
                         device.get(), [&datagrams] { ++datagrams; });
        held.push_back(device);
    };
    variant.connectAll = [&held] {
        for (const QSharedPointer<Device>& device : held)
            device->activateDeviceConnection();
    };
    variant.connectedCount = [&held] {
        int connected = 0;
        for (const QSharedPointer<Device>& device : held)
            connected += device->isConnected() ? 1 : 0;
        return connected;
    };
    // Disconnects first, then drops the references and delivers the posted DeferredDelete events,
    // so the devices are actually destroyed before main returns.
    variant.release = [&held] {
        for (const QSharedPointer<Device>& device : held)
            device->disconnectDevice(true);
        held.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    return variant;
}

// Bare connections with keep-alive only.
Variant connections(std::vector<std::unique_ptr<UnitClient>>& held, qint64& datagrams) {
    using quorix::Application::DeviceConnection;
    Variant variant;
    // The index is not used by bare connections.
    variant.create = [&held, &datagrams](const QHostAddress& address, int) {
        held.push_back(std::make_unique<UnitClient>(address));
        QObject::connect(&held.back()->connection(), &DeviceConnection::newUdpDataReceived, held.back().get(),
                         [&datagrams] { ++datagrams; });
    };
    variant.connectAll = [&held] {
        for (const std::unique_ptr<UnitClient>& client : held)
            client->connection().activateDeviceConnection();
    };
    variant.connectedCount = [&held] {
        int connected = 0;
        for (const std::unique_ptr<UnitClient>& client : held)
            connected += client->isConnected() ? 1 : 0;
        return connected;
    };
    // Destroying the unique_ptrs destroys the clients at once, with nothing posted.
    variant.release = [&held] { held.clear(); };
    return variant;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // Keeps a dot as the decimal separator in the printf figures, whatever locale the environment
    // sets.
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("N device objects against qx5200-sim --units N."));
    parser.addHelpOption();
    const QCommandLineOption unitsOption(QStringLiteral("units"), QStringLiteral("Units (default 100)."),
                                         QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption windowOption(QStringLiteral("window"),
                                          QStringLiteral("Measuring window in seconds (default 10)."),
                                          QStringLiteral("seconds"), QStringLiteral("10"));
    const QCommandLineOption variantOption(QStringLiteral("variant"),
                                           QStringLiteral("devices (default) or connections."),
                                           QStringLiteral("variant"), QStringLiteral("devices"));
    const QCommandLineOption addressOption(QStringLiteral("ip"),
                                           QStringLiteral("First unit's address (default 127.2.0.1)."),
                                           QStringLiteral("address"), QStringLiteral("127.2.0.1"));
    const QCommandLineOption noRecordingOption(QStringLiteral("no-recording"),
                                               QStringLiteral("Devices do not record supervision data."));
    parser.addOptions({unitsOption, windowOption, variantOption, addressOption, noRecordingOption});
    parser.process(application);
    const int units = parser.value(unitsOption).toInt();
    const int windowSeconds = parser.value(windowOption).toInt();
    const QString variantName = parser.value(variantOption);
    const QHostAddress first(parser.value(addressOption));
    // Text that is not a number converts to 0 and so fails the check as well.
    if (units < 1 || windowSeconds < 1 || !first.isLoopback())
        quorix::bench::failProgram(
            "bench_device",
            QStringLiteral("needs --units and --window of at least 1 and a 127.0.0.0/8 address"));
    if (variantName != QLatin1String("devices") && variantName != QLatin1String("connections"))
        quorix::bench::failProgram("bench_device", QStringLiteral("--variant is devices or connections"));
    quorix::bench::logWarningsToStderr();

    quorix::Simulator::DescriptorLimit descriptors;
    // The soft limit is raised to the hard one; a limit that is still too small prints "skipped"
    // and exits with 0.
    if (!descriptors.raiseToHardLimit())
        quorix::bench::failProgram("bench_device", descriptors.errorString());
    const quint64 needed = quint64(units) * DESCRIPTORS_PER_UNIT + RESERVED_DESCRIPTORS;
    if (descriptors.current() < needed) {
        std::printf("skipped: %d units need %llu descriptors, the limit is %llu\n", units,
                    static_cast<unsigned long long>(needed),
                    static_cast<unsigned long long>(descriptors.current()));
        return 0;
    }

    SimulatorProcess simulator;
    if (!simulator.start(units, first))
        quorix::bench::failProgram("bench_device", simulator.errorString());

    std::vector<QSharedPointer<quorix::Application::Device>> heldDevices;
    std::vector<std::unique_ptr<UnitClient>> heldConnections;
    qint64 datagrams = 0;
    // Only the vector of the chosen variant is ever filled.
    const Variant variant = variantName == QLatin1String("devices")
                                ? devices(heldDevices, datagrams, !parser.isSet(noRecordingOption))
                                : connections(heldConnections, datagrams);

    // Memory baseline before any unit exists; per-unit memory runs from here to the end of the
    // window, so growth during connecting and settling is included.
    const ProcessUsage beforeCreating = ProcessUsage::of();
    for (int index = 0; index < units; ++index)
        variant.create(quorix::Simulator::UnitProfile::unitAddress(first, index), index);
    QElapsedTimer connectTime;
    connectTime.start();
    variant.connectAll();
    // Checks every 100 ms of event loop; after the timeout, the run goes on with however many
    // units are connected.
    while (variant.connectedCount() < units && connectTime.elapsed() < CONNECT_TIMEOUT_MS)
        quorix::bench::runEventLoopFor(100);
    const double connectSeconds = double(connectTime.elapsed()) / 1000.0;
    const int connected = variant.connectedCount();
    quorix::bench::runEventLoopFor(SETTLE_MS);

    // Resets the count so the window figure leaves out the datagrams of connecting and settling.
    datagrams = 0;
    const ProcessUsage windowStart = ProcessUsage::of();
    QElapsedTimer window;
    window.start();
    quorix::bench::runEventLoopFor(windowSeconds * 1000);
    const double seconds = double(window.elapsed()) / 1000.0;
    const ProcessUsage windowEnd = ProcessUsage::of();

    // E.g. 0.5 s of CPU over a 10 s window is 5 % of one core; several busy threads can push it
    // above 100 %.
    const double cpuPercent = 100.0 * (windowEnd.cpuSeconds - windowStart.cpuSeconds) / seconds;
    // E.g. 20480 KiB of growth over 100 units is 204.8 KiB per unit.
    const double residentKiB = double(windowEnd.residentBytes - beforeCreating.residentBytes) / 1024.0;
    const double anonymousKiB = double(windowEnd.anonymousBytes - beforeCreating.anonymousBytes) / 1024.0;
    std::printf("%s: %d units (%s to %s), connected %d in %.1f s, still connected %d\n",
                qPrintable(variantName), units, qPrintable(first.toString()),
                qPrintable(quorix::Simulator::UnitProfile::unitAddress(first, units - 1).toString()),
                connected, connectSeconds, variant.connectedCount());
    std::printf("window %.1f s: %.0f datagrams/s received (%.1f per unit and second)\n", seconds,
                double(datagrams) / seconds, double(datagrams) / seconds / units);
    std::printf("CPU %.2f %% of one core; resident memory %.1f MiB, %.1f KiB per unit\n", cpuPercent,
                residentKiB / 1024.0, residentKiB / units);
    std::printf("private (anonymous) memory %.1f MiB, %.1f KiB per unit; the rest are pages of mapped "
                "files, such as the libraries' code\n",
                anonymousKiB / 1024.0, anonymousKiB / units);
    // The report is written out before the teardown starts.
    std::fflush(stdout);
    variant.release();
    return 0;
}
