#ifndef APPLICATION_TESTS_UNITCLIENT_H
#define APPLICATION_TESTS_UNITCLIENT_H

#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/DeviceProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"

#include <QHostAddress>
#include <QSharedPointer>

// One unit's device object, made and held as the device manager makes and holds it, with views of the
// parts its init() wired: the connection, the dispatcher, the sub-protocols and the applications.
class UnitClient {
public:
    static constexpr int WAIT_MS = 10000;

    explicit UnitClient(const QHostAddress& address);
    ~UnitClient();
    UnitClient(const UnitClient&) = delete;
    UnitClient& operator=(const UnitClient&) = delete;

    // Connects the device and waits until it is connected and the unit has answered what the device
    // asks for at connect.
    bool connectToUnit();

    QSharedPointer<quorix::Application::Device> unit;
    quorix::Application::DeviceConnection* connection = nullptr;
    quorix::QX5200Protocol::QX5200Protocol* dispatcher = nullptr;
    quorix::QX5200Protocol::DeviceProtocol* device = nullptr;
    quorix::QX5200Protocol::BalancingProtocol* balancing = nullptr;
    quorix::QX5200Protocol::DataMonitoringProtocol* monitoring = nullptr;
    quorix::Application::BalancingApplication* balancingApplication = nullptr;
    quorix::Application::DataMonitoringApplication* monitoringApplication = nullptr;
};

#endif
