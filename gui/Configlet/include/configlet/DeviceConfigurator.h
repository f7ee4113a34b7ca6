#ifndef CONFIGLET_DEVICECONFIGURATOR_H
#define CONFIGLET_DEVICECONFIGURATOR_H

#include "configlet/configlet_export.h"
#include "logtap/LogRateLimiter.h"

#include <scanlet/DeviceInfo.h>

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

class QUdpSocket;
class QTimer;

namespace quorix::Scanlet {
class DeviceInfoUpdater;
class QX5200NetFinder;
} // namespace quorix::Scanlet

namespace quorix::Configlet {

class ConfigurationAnswer;
class HostKeyStore;

// The one object through which a configuration program works on QX5200 units: finds them with its own
// search on the configuration port, keeps a current unit, and changes its module settings and network
// configuration over UDP requests with transaction ids and time-outs. One operation at a time: a request
// while the configurator is not READY is refused.
class CONFIGLET_EXPORT DeviceConfigurator : public QObject {
    Q_OBJECT

public:
    enum State {
        READY = 0,
        SEARCHING = 1,
        CHANGING_MODULE_SETTINGS = 2,
        FETCHING_NETWORK_CONFIGURATION = 3,
        CHANGING_NETWORK_CONFIGURATION = 4,
        UPDATING_FIRMWARE = 5,
        CREATING_BACKUP = 6,
        RESTORING_BACKUP = 7,
        REFRESH_CURRENT_DEVICE_INFO = 8
    };
    Q_ENUM(State)

    enum IpAssignment { STATIC_ASSIGNMENT = 0, DHCP_ASSIGNMENT = 1 };
    Q_ENUM(IpAssignment)

    struct NetworkConfiguration {
        IpAssignment ipAssignment = STATIC_ASSIGNMENT;
        QHostAddress ipAddress;
        QHostAddress subnetMask;
        QHostAddress gateway;
    };

    struct ModuleSettings {
        QString moduleName;
        quint16 moduleAddress = 0;
        quint16 profibusAddress = 0;
    };

    static constexpr quint16 configurationPort = 42000;
    static constexpr int searchDurationMs = 2000;
    static constexpr int refreshDurationMs = 2000;
    static constexpr int moduleSettingsTimeoutMs = 1000;
    static constexpr int fetchTimeoutMs = 3000;
    static constexpr int networkChangeTimeoutMs = 7000;

    explicit DeviceConfigurator(QObject* parent = nullptr);
    ~DeviceConfigurator() override;

    State state() const { return m_state; }
    bool isReady() const { return m_state == READY; }
    Scanlet::DeviceInfoPtr currentDevice() const { return m_currentDevice; }
    // The units found by the last search, by serial number and MAC address.
    QMap<QString, Scanlet::DeviceInfoPtr> foundDevices() const { return m_foundDevices; }

    // Whether one of the paths on which the unit answered has a local address that shares its subnet
    // (each address inside the other's network). Without any path there is nothing to check: true.
    static bool hasLocalIpInSameSubnet(const Scanlet::DeviceInfoPtr& record);
    // An id from 1 to 65535 that is not pending, or 0 when all are.
    static quint16 nextTransactionId(const QMap<quint16, QByteArray>& pending);
    // Where a request for the unit goes: its address, or the limited broadcast when no local address shares
    // its subnet.
    static QHostAddress requestTarget(const Scanlet::DeviceInfoPtr& record);
    // Records found on several paths are kept once: the stored record gains the new paths, first when the
    // stored ones did not share the unit's subnet.
    static void mergeFoundRecord(const Scanlet::DeviceInfoPtr& stored, const Scanlet::DeviceInfoPtr& found);

    QSharedPointer<HostKeyStore> hostKeyStore() const;
    void setHostKeyStore(const QSharedPointer<HostKeyStore>& store);

public Q_SLOTS:
    bool findDevices();
    void clearFoundDevices();
    void setCurrentDevice(const quorix::Scanlet::DeviceInfoPtr& record);
    bool refreshDeviceInfo();
    bool changeModuleSettings(const quorix::Configlet::DeviceConfigurator::ModuleSettings& settings);
    bool fetchNetworkConfiguration();
    bool changeNetworkConfiguration(
        const quorix::Configlet::DeviceConfigurator::NetworkConfiguration& configuration);
    // Pins exactly the fingerprint the operator was shown for the unit.
    bool acceptHostKey(const QString& identity, const QString& fingerprint);

Q_SIGNALS:
    void stateChanged(quorix::Configlet::DeviceConfigurator::State newState,
                      quorix::Configlet::DeviceConfigurator::State oldState);
    void stateChanged();
    void newDeviceFound(const quorix::Scanlet::DeviceInfoPtr& deviceInfo);
    void currentDeviceChanged(const quorix::Scanlet::DeviceInfoPtr& deviceInfo);
    void deviceInfoChanged();
    void moduleSettingsChanged();
    void moduleSettingsChangeFailed();
    void networkConfigurationReceived(
        const quorix::Configlet::DeviceConfigurator::NetworkConfiguration& configuration);
    void fetchingNetworkConfigurationFailed();
    void networkConfigurationChanged();
    void networkConfigurationChangeFailed();

private Q_SLOTS:
    void onDeviceFound(const quorix::Scanlet::DeviceInfoPtr& record);
    void deviceInfoUpdated(const quorix::Scanlet::DeviceInfoPtr& record);
    void deviceNotFoundAnymore();
    void switchBackToIdle();
    void rebindSocket();
    void socketStateChanged(QAbstractSocket::SocketState socketState);
    void onSocketError(QAbstractSocket::SocketError socketError);
    void readPendingDatagram();
    void onTransactionTimeout(int transactionId);

private:
    void setState(State state);
    bool canSendRequest() const;
    // A transaction id for the next request, or 0 when no request may go out now.
    quint16 reserveTransactionId() const;
    Scanlet::QX5200NetFinder* finder();
    Scanlet::DeviceInfoUpdater* updater();
    bool sendMessage(const QByteArray& bytes, quint16 transactionId, int timeoutMs);
    bool sendRequest(const QByteArray& bytes, quint16 transactionId, int timeoutMs, State state);
    void handleAnswer(const QByteArray& datagram, const ConfigurationAnswer& answer);
    void finishNetworkConfigurationFetch(const QByteArray& datagram);
    void stopTransactionTimer(quint16 transactionId);
    static QString keyOf(const Scanlet::DeviceInfoPtr& record);
    static const log4cxx::LoggerPtr& getLogger();

    State m_state = READY;
    QMap<QString, Scanlet::DeviceInfoPtr> m_foundDevices;
    Scanlet::QX5200NetFinder* m_finder = nullptr;
    Scanlet::DeviceInfoUpdater* m_updater = nullptr;
    Scanlet::DeviceInfoPtr m_currentDevice;
    QUdpSocket* m_socket = nullptr;
    QMap<quint16, QByteArray> m_pendingTransactions;
    QMap<quint16, QTimer*> m_transactionTimers;
    QTimer* m_idleTimer = nullptr;
    QSharedPointer<HostKeyStore> m_hostKeyStore;
    log4cxx::helpers::LogRateLimiter m_missingIdLines{"answers without transaction id"};
    log4cxx::helpers::LogRateLimiter m_unknownIdLines{"answers with unknown transaction id"};
    log4cxx::helpers::LogRateLimiter m_wrongTypeLines{"answers of wrong type"};
};

} // namespace quorix::Configlet

Q_DECLARE_METATYPE(quorix::Configlet::DeviceConfigurator::NetworkConfiguration)

#endif
