#ifndef CONFIGLET_DEVICECONFIGURATOR_H
#define CONFIGLET_DEVICECONFIGURATOR_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/BackupCreator.h"
#include "configlet/jobs/BackupRestorer.h"
#include "configlet/jobs/FirmwareUpdater.h"
#include "logtap/LogRateLimiter.h"

#include <scanlet/DeviceInfo.h>

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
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
class DeviceConfiguratorJobs;
class HostKeyStore;

// The one object through which a configuration program works on QX5200 units: finds them with its own
// search on the configuration port, keeps a current unit, and changes its module settings and network
// configuration over UDP requests with transaction ids and time-outs. One operation at a time: a request
// while the configurator is not READY is refused.
//
// The long jobs on the current unit (firmware update, backup creation and restoration) run one at a time
// on a worker thread of the configurator, under the job contract of RemoteTaskRunner. Their progress and
// result come as the configurator's signals; a job ends in READY with either the Finished or the Failed
// signal (Failed may come twice for one failed connection). A firmware update without any sign of progress
// for 90 s ends with firmwareUpdateTimedOut() and READY, but the job itself goes on: until it has ended,
// no other job starts (canUpdateFirmware() and canCreateOrRestoreBackup() stay false) and its late result
// is only logged. jobAvailabilityChanged() tells when those two may have changed besides the state.
// After a successful update the configurator asks the restarting unit again and again until it answers
// (at most 120 s), keeping it as the current unit meanwhile. Jobs pin the unit's host key under
// "mac:" + its MAC address in hostKeyStore(); a changed key comes as hostKeyChanged() before the Failed
// signals. The destructor aborts a running job where that is safe and waits for one the unit is busy with.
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
    static constexpr int firmwareUpdateTimeoutMs = 90000;
    static constexpr int postUpdateDelayMs = 200;
    static constexpr int postUpdateRetryMs = 2000;
    static constexpr int postUpdateWaitMs = 120000;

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

    // READY, a current unit, the socket bound, a local address in the unit's subnet, the SSH library
    // loadable and no job still running on the worker.
    bool canUpdateFirmware() const;
    bool canCreateOrRestoreBackup() const;
    // The last failed request stayed unanswered (rather than being refused by the unit).
    bool lastRequestTimedOut() const { return m_lastRequestTimedOut; }

    // Test hooks: the firmware update's time-out without progress, and the request interval and the
    // longest wait for the unit after an update.
    void setFirmwareUpdateTimeoutForTesting(int milliseconds);
    void setPostUpdateWaitForTesting(int retryMilliseconds, int totalMilliseconds);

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
    // The jobs; each returns whether it was started.
    bool updateFirmware(const QString& pathToUpdate);
    bool createBackup(const QString& destinationPath);
    bool restoreBackup(const QString& pathToBackupFile);
    // Aborts the running job where stopping harms nothing on the unit (its Failed signal follows with
    // RemoteTaskRunner::Aborted); whether a job was running.
    bool abortJob();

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

    void firmwareUpdateStateChanged(quorix::Configlet::FirmwareUpdater::State state);
    void firmwareUpdateUploadProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void firmwareUpdateInstallationProgressed(int step, int totalSteps, const QString& description);
    void firmwareUpdateFailed(int error, const QString& errorString);
    void firmwareUpdateTimedOut();
    void firmwareUpdateFinished();
    void backupCreationStateChanged(quorix::Configlet::BackupCreator::State state);
    void backupCreationDownloadProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void backupCreationProgressed(int step, int totalSteps, const QString& description);
    void backupCreationFailed(int error, const QString& errorString);
    void backupCreationFinished();
    void backupRestorationStateChanged(quorix::Configlet::BackupRestorer::State state);
    void backupRestorationUploadProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void backupRestorationProgressed(int step, int totalSteps, const QString& description);
    void backupRestorationFailed(int error, const QString& errorString);
    void backupRestorationFinished();
    // A job met another host key than the one pinned for the unit; acceptHostKey() pins the offered one.
    void hostKeyChanged(const QString& identity, const QString& knownFingerprint,
                        const QString& offeredFingerprint);
    // The worker became busy or free, or the SSH library's availability changed.
    void jobAvailabilityChanged();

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
    // Probes the SSH library again; its availability.
    bool checkSshClientAvailability();
    void askAfterUpdate();
    void answeredAfterUpdate(const quorix::Scanlet::DeviceInfoPtr& record);
    void notFoundAfterUpdate();

private:
    friend class DeviceConfiguratorJobs;

    void setState(State state);
    bool canSendRequest() const;
    // The refresh after a successful update: the unit is asked until it answers or the wait is over.
    void startPostUpdateWait();
    void endPostUpdateWait();
    void askUpdater(void (DeviceConfigurator::*found)(const Scanlet::DeviceInfoPtr&),
                    void (DeviceConfigurator::*notFound)());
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
    bool m_lastRequestTimedOut = false;
    QMap<QString, Scanlet::DeviceInfoPtr> m_foundDevices;
    Scanlet::QX5200NetFinder* m_finder = nullptr;
    Scanlet::DeviceInfoUpdater* m_updater = nullptr;
    Scanlet::DeviceInfoPtr m_currentDevice;
    QUdpSocket* m_socket = nullptr;
    QMap<quint16, QByteArray> m_pendingTransactions;
    QMap<quint16, QTimer*> m_transactionTimers;
    QTimer* m_idleTimer = nullptr;
    QSharedPointer<HostKeyStore> m_hostKeyStore;
    QTimer* m_postUpdateTimer = nullptr;
    // Since the update finished; invalid while there is no wait.
    QElapsedTimer m_postUpdateClock;
    QElapsedTimer m_lastAsk;
    bool m_askedAfterUpdate = false;
    int m_postUpdateRetryMs = postUpdateRetryMs;
    int m_postUpdateWaitMs = postUpdateWaitMs;
    DeviceConfiguratorJobs* m_jobs = nullptr;
    log4cxx::helpers::LogRateLimiter m_missingIdLines{"answers without transaction id"};
    log4cxx::helpers::LogRateLimiter m_unknownIdLines{"answers with unknown transaction id"};
    log4cxx::helpers::LogRateLimiter m_wrongTypeLines{"answers of wrong type"};
};

} // namespace quorix::Configlet

Q_DECLARE_METATYPE(quorix::Configlet::DeviceConfigurator::NetworkConfiguration)

#endif
