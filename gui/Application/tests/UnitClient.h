#ifndef APPLICATION_TESTS_UNITCLIENT_H
#define APPLICATION_TESTS_UNITCLIENT_H

#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/DeviceProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "balancing/BalancingApplication.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"

#include <QHostAddress>

#include <memory>

// One unit's connection with its dispatcher and its device, balancing and data-monitoring sub-protocols
// and its balancing application (on a bare device object), wired the way a device object wires them: the
// stream restarts with each connection, the client configuration goes out once the data socket is bound, and
// keep-alive rescues send an alive request.
class UnitClient {
public:
    static constexpr int WAIT_MS = 10000;

    explicit UnitClient(const QHostAddress& address);
    ~UnitClient();
    UnitClient(const UnitClient&) = delete;
    UnitClient& operator=(const UnitClient&) = delete;

    // Initialises the connection, turns on keep-alive supervision and waits until it is connected.
    bool connectToUnit();

    quorix::QX5200Protocol::QX5200Protocol dispatcher;
    quorix::QX5200Protocol::DeviceProtocol* device = nullptr;
    quorix::QX5200Protocol::BalancingProtocol* balancing = nullptr;
    quorix::QX5200Protocol::DataMonitoringProtocol* monitoring = nullptr;
    std::unique_ptr<quorix::Application::DeviceConnection> connection;
    quorix::Application::Device unit;
    quorix::Application::BalancingApplication* balancingApplication = nullptr;
};

#endif
