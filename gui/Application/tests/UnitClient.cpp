#include "UnitClient.h"

#include <QTest>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::QX5200Protocol::BalancingProtocol;
using quorix::QX5200Protocol::DeviceProtocol;
using quorix::QX5200Protocol::QX5200Protocol;

UnitClient::UnitClient(const QHostAddress& address) {
    const quorix::Scanlet::DeviceInfoPtr info = quorix::Scanlet::DeviceInfoPtr::create();
    info->setDeviceIP(address);
    info->setDeviceName(QStringLiteral("test unit"));
    connection = std::make_unique<DeviceConnection>(info);
    device = new DeviceProtocol(&dispatcher);
    dispatcher.registerSubProtocol(device);
    balancing = new BalancingProtocol(&dispatcher);
    dispatcher.registerSubProtocol(balancing);
    monitoring = new quorix::QX5200Protocol::DataMonitoringProtocol(&dispatcher);
    dispatcher.registerSubProtocol(monitoring);
    balancingApplication = new quorix::Application::BalancingApplication(&unit, &unit);
    balancingApplication->setProtocol(balancing);

    QObject::connect(connection.get(), &DeviceConnection::deviceConnected, &dispatcher,
                     &QX5200Protocol::resetTcpStream);
    QObject::connect(connection.get(), &DeviceConnection::deviceDisconnected, &dispatcher,
                     &QX5200Protocol::resetTcpStream);
    QObject::connect(connection.get(), &DeviceConnection::newTcpDataReceived, &dispatcher,
                     &QX5200Protocol::processTcpData);
    QObject::connect(connection.get(), &DeviceConnection::newUdpDataReceived, &dispatcher,
                     &QX5200Protocol::processUdpData);
    QObject::connect(&dispatcher, &QX5200Protocol::sendTcpData, connection.get(),
                     &DeviceConnection::sendTcpDataToHost);
    QObject::connect(&dispatcher, &QX5200Protocol::sendUdpData, connection.get(),
                     &DeviceConnection::sendUdpDataToHost);
    QObject::connect(connection.get(), &DeviceConnection::sendClientConfigurationMessage, device, [this] {
        common_messages::general::ClientConfiguration configuration;
        configuration.setSupervisionMessagesPort(connection->supervisionMessagesPort());
        configuration.setLogMessagesPort(connection->logMessagesPort());
        device->sendClientConfiguration(configuration);
    });
    QObject::connect(connection.get(), &DeviceConnection::sendAliveMessage, device, [this] {
        common_messages::general::CAliveType alive;
        alive.setTransactionId(42);
        device->sendKeepAliveMessage(alive);
    });
}

UnitClient::~UnitClient() {
    connection->done();
}

bool UnitClient::connectToUnit() {
    if (!connection->init())
        return false;
    connection->enableBrokenConnectionDetection(true);
    connection->connectDevice();
    return QTest::qWaitFor([this] { return connection->getConnectState() == Device::eConnected; }, WAIT_MS);
}
