#ifndef APPLICATION_DEVICE_DEVICE_H
#define APPLICATION_DEVICE_DEVICE_H

#include "application/application_export.h"

#include "QX5200Protocol/messages/general/CIdentification.h"
#include "QX5200Protocol/messages/general/CLockHMI.h"
#include "QX5200Protocol/messages/general/CSystemTime.h"
#include "scanlet/DeviceInfo.h"

#include "logtap/LogRateLimiter.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <log4cxx/logger.h>

namespace common_messages::balancing {
class CBalAdditionalIdentification;
}
namespace common_messages::logging {
class CLogMessage;
}
namespace quorix::QX5200Protocol {
class BalancingProtocol;
class DataMonitoringProtocol;
class DeviceProtocol;
class QX5200Protocol;
} // namespace quorix::QX5200Protocol

namespace quorix::Application {

class BalancingApplication;
class DataMonitoringApplication;
class DeviceConnection;
class DeviceFilter;
class DeviceInterface;
class DeviceLogger;
class QX5200SystemTimeSynchronizer;

// One unit found on the network: owns its connection, the protocol dispatcher with the device, balancing
// and data-monitoring sub-protocols, both applications, the device logger and, for new enough units, the
// system time synchronizer. Hold it in a QSharedPointer with QObject::deleteLater as deleter: a holder may
// drop its last pointer inside a slot that one of the device's own signals drives.
class APPLICATION_EXPORT Device : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(quorix::Scanlet::DeviceIdentification deviceId READ deviceId CONSTANT)
    Q_PROPERTY(quorix::Scanlet::DeviceInfoPtr deviceInfo READ deviceInfo CONSTANT)

public:
    enum CONNECT_STATE {
        eDisconnected_initial = 0,
        eDisconnected_manual = 1,
        eDisconnected_broken = 2,
        eConnecting = 3,
        eConnected = 4,
    };
    Q_ENUM(CONNECT_STATE)

    explicit Device(QObject* parent = nullptr);
    ~Device() override;

    bool init(Scanlet::DeviceInfoPtr info, DeviceInterface* app);
    // Releases the connection, the dispatcher, the sub-protocols and the logger early; the device then
    // answers as a unit disconnected on request and ignores further operations.
    void done();

    bool isConnected() const;
    CONNECT_STATE getConnectState() const;
    QString getConnectStateAsString() const;
    bool isDisconnected() const;
    bool isConnecting() const;
    bool isConnectionAlive() const;
    // Seconds without data from the unit, as the keep-alive counts them; 0 without a connection.
    int silentSeconds() const;
    // Datagrams the unit sent on its data stream so far; a rate is the difference over time.
    quint64 datagramsReceived() const;
    bool isHMILocked() const;
    common_messages::general::CIdentification getCachedIdentification();
    common_messages::general::CLockHMI getCachedLockHMIState();
    common_messages::general::CSystemTime getCachedSystemTime() const;

    Scanlet::DeviceIdentification deviceId() const;
    QString deviceName() const;
    void setDeviceName(const QString& name);
    Scanlet::DeviceInfoPtr deviceInfo() const;
    Scanlet::DeviceInfo::SupportedProtocols supportedProtocols() const;
    bool areProtocolsSupported(Scanlet::DeviceInfo::SupportedProtocols protocols) const;
    // A type known to lack the balancing function answers false; an unknown type true.
    bool hasBalancingFunction() const;
    // True for a null filter.
    bool matches(DeviceFilter* filter);

    bool isInUse() const { return m_inUse; }
    void setInUse(bool inUse) { m_inUse = inUse; }
    DeviceInterface* deviceInterface() const { return m_deviceInterface; }

    BalancingApplication* balancing() { return m_balancing; }
    // The lines per second that one unit's messages may bring into the log, all kinds together.
    static constexpr int UNIT_LOG_LINES_PER_SECOND = 40;
    log4cxx::helpers::LogBudget& logBudget() { return m_logBudget; }
    DataMonitoringApplication* dataMonitoring() { return m_dataMonitoring; }

    void requestIdentification();
    void requestLockHMIState();
    void requestSystemTime();
    // Sets the unit's clock; false while the synchronizer is busy or when the unit has none.
    bool changeSystemTime(const common_messages::general::CSystemTime& time);
    // The unit's bundle has the clock service (6.1.0-dev or later): its clock is read and can be set.
    bool hasClockService() const;

public Q_SLOTS:
    void connectDevice();
    void activateDeviceConnection();
    void disconnectDevice(bool manuallyDisconnecting);
    void connectionLost();

Q_SIGNALS:
    void deviceNameChanged();
    void deviceIdChanged();
    void logMessageReceived(const common_messages::logging::CLogMessage& message);
    void onConnectionStateChanged(quorix::Application::Device::CONNECT_STATE state,
                                  quorix::Scanlet::DeviceIdentification id);
    void aliveConnectionStateChanged();
    void identificationChanged();
    void identificationReceived(const common_messages::general::CIdentification& message);
    void lockHMIStateChanged();
    void lockHMIStateReceived(const common_messages::general::CLockHMI& message);
    void systemTimeChanged();
    void systemTimeMessageRecevied(const common_messages::general::CSystemTime& message);
    void systemTimeChangeRefused();

protected:
    void requestCurrentStateAndData();

private Q_SLOTS:
    void onDeviceConnected();
    void onDeviceDisconnected();
    void sendClientConfiguration();
    void onLogMessageReceived(const common_messages::logging::CLogMessage& logMessage);
    void onIdentificationMessageReceived(const common_messages::general::CIdentification& message);
    void onAdditionalBalancingIdentificationDataReceived(
        const common_messages::balancing::CBalAdditionalIdentification& additionalData);
    void onLockHMIMessageRecevied(const common_messages::general::CLockHMI& message);
    void sendAliveMessage();

private:
    // The dispatcher's senders: false when the bytes did not leave.
    bool sendDataToHost(const QByteArray& data);
    bool sendUdpDataToHost(const QByteArray& data);
    static const log4cxx::LoggerPtr& getLogger();
    QString identifierString() const;
    // False, with a warning naming the operation, once done() has released the parts.
    bool checkNotReleased(const char* operation) const;
    // True for an error answer, which is then reported instead of cached.
    bool isErrorAnswer(const QX5200Protocol::CProtocolMessage& message, const char* request);

    // Shared by the log lines that the unit's messages trigger in the device and its parts; created
    // before them.
    log4cxx::helpers::LogBudget m_logBudget{UNIT_LOG_LINES_PER_SECOND};
    DeviceInterface* m_deviceInterface = nullptr;
    Scanlet::DeviceInfoPtr m_deviceInfo;
    bool m_initialized = false;
    bool m_released = false;
    BalancingApplication* m_balancing = nullptr;
    DataMonitoringApplication* m_dataMonitoring = nullptr;
    QPointer<QX5200Protocol::BalancingProtocol> m_balancingProtocol;
    QPointer<QX5200Protocol::DataMonitoringProtocol> m_dataMonitoringProtocol;
    QPointer<QX5200Protocol::DeviceProtocol> m_deviceProtocol;
    QPointer<QX5200Protocol::QX5200Protocol> m_dispatcher;
    QPointer<DeviceLogger> m_deviceLogger;
    QPointer<DeviceConnection> m_connection;
    QPointer<QX5200SystemTimeSynchronizer> m_timeSynchronizer;
    bool m_inUse = false;
    common_messages::general::CIdentification m_cachedIdentification;
    common_messages::general::CLockHMI m_cachedLockHMI;
    log4cxx::helpers::LogRateLimiter m_errorAnswerLog{"error answers"};
    log4cxx::helpers::LogRateLimiter m_lockLog{"hmi lock changes"};
};

} // namespace quorix::Application

#endif
