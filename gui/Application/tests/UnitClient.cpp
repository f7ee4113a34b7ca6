/*
 * Builds one Device for an address and runs its init() with that address and a fixed name. It then
 * looks up, with findChild, the connection, dispatcher and sub-protocols that init() created, and
 * asks the device for its two applications. connectToUnit() connects the device and waits for the
 * unit's first answers. The destructor drops the device and then flushes deferred deletions.
 */
#include "UnitClient.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using quorix::Application::Device;

UnitClient::UnitClient(const QHostAddress& address)
    : unit(new Device, &QObject::deleteLater) {
    const quorix::Scanlet::DeviceInfoPtr info = quorix::Scanlet::DeviceInfoPtr::create();
    info->setDeviceIP(address);
    info->setDeviceName(QStringLiteral("test unit"));
    unit->init(info, nullptr);
    connection = unit->findChild<quorix::Application::DeviceConnection*>();
    dispatcher = unit->findChild<quorix::QX5200Protocol::QX5200Protocol*>();
    device = unit->findChild<quorix::QX5200Protocol::DeviceProtocol*>();
    balancing = unit->findChild<quorix::QX5200Protocol::BalancingProtocol*>();
    monitoring = unit->findChild<quorix::QX5200Protocol::DataMonitoringProtocol*>();
    balancingApplication = unit->balancing();
    monitoringApplication = unit->dataMonitoring();
}

UnitClient::~UnitClient() {
    unit.reset();
    // Delivering the posted DeferredDelete here destroys the device before the client goes away,
    // not at some later turn of an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool UnitClient::connectToUnit() {
    // A view that init() did not create stays null, and connecting is refused rather than
    // dereferencing it later.
    if (!connection || !dispatcher || !device || !balancing || !monitoring)
        return false;
    unit->connectDevice();
    if (!QTest::qWaitFor([this] { return unit->isConnected(); }, WAIT_MS))
        return false;
    // The device asks for everything once connected; the unit answers in order, so once the answer to
    // one more request is in, so are all of those.
    QSignalSpy answered(device, &quorix::QX5200Protocol::DeviceProtocol::lockHMIMessageReceived);
    return device->requestLockHMIState() && answered.wait(WAIT_MS);
}
