// A headless program on the installed libraries: discovery, a device and its balancing values, with an
// explicit start and no application root, log configuration or settings.
//   install_check_headless <unit address> <seconds>
#include <balancing/BalancingApplication.h>
#include <device/Device.h>
#include <device/DeviceManager.h>
#include <device/DiscoveryChain.h>
#include <scanlet/Scanlet.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <cstdio>

using quorix::Application::BalancingApplication;
using quorix::Application::Device;
using quorix::Application::DeviceManager;
using quorix::Application::DiscoveryChain;

// Checks that the unit at the given IPv4 address can be discovered, connected and made to send
// balancing values before the given number of seconds run out. The program exits 0 on success, 1
// if it fails or times out, and 2 if the arguments are wrong. Search requests go out once at once
// and then every second. Each devicesChanged signal may start a connection.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: install_check_headless <unit address> <seconds>\n");
        return 2;
    }
    const QHostAddress unit(QString::fromLocal8Bit(argv[1]));
    DiscoveryChain discovery;
    DeviceManager devices;
    // The scanlet is handed over before either init call, so the manager and discovery share one
    // scanlet.
    devices.setScanlet(discovery.scanlet());
    if (!discovery.init() || !devices.init()) {
        std::fprintf(stderr, "discovery does not start\n");
        return 1;
    }
    int result = 1;
    const auto search = [&] { discovery.scanlet()->sendSearchRequest(500); };
    QObject::connect(&devices, &DeviceManager::devicesChanged, &app, [&] {
        // Devices are keyed by the 32-bit IPv4 number, so an argument that is not IPv4 looks up
        // key 0.
        const QSharedPointer<Device> device = devices.device(unit.toIPv4Address());
        // Repeated devicesChanged signals would otherwise attach a second handler and start a
        // second activation while one is under way.
        if (!device || device->isConnected() || device->isConnecting())
            return;
        QObject::connect(device->balancing(), &BalancingApplication::unbalanceValueReceived, &app, [&] {
            std::puts("headless check ok: unit found, connected, balancing values received");
            result = 0;
            app.quit();
        });
        device->activateDeviceConnection();
    });
    QTimer searches;
    QObject::connect(&searches, &QTimer::timeout, &app, search);
    searches.start(1000);
    search();
    // For example, "30" gives 30000 ms. A non-numeric argument gives 0, so the loop quits at once
    // and result stays 1.
    QTimer::singleShot(QByteArray(argv[2]).toInt() * 1000, &app, &QCoreApplication::quit);
    app.exec();
    if (result != 0)
        std::fprintf(stderr, "headless check failed: no balancing values from %s\n", argv[1]);
    // Shutdown runs in the reverse of init order.
    devices.done();
    discovery.done();
    return result;
}
