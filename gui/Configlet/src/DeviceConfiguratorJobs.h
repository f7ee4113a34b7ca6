#ifndef CONFIGLET_DEVICECONFIGURATORJOBS_H
#define CONFIGLET_DEVICECONFIGURATORJOBS_H

#include "configlet/jobs/BackupCreator.h"
#include "configlet/jobs/BackupRestorer.h"
#include "configlet/jobs/FirmwareUpdater.h"
#include "configlet/jobs/JobControl.h"

#include <log4cxx/logger.h>

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QThread>
#include <QTimer>

namespace quorix::Configlet {

class DeviceConfigurator;

// The job part of a DeviceConfigurator: the worker thread, the SSH probe, the start of the three jobs
// with their preconditions, the relays of their signals as the configurator's, and the firmware update's
// time-out. The worker counts as busy from a job's start to its finished(), also after a time-out.
class DeviceConfiguratorJobs : public QObject {
    Q_OBJECT

public:
    enum class Kind { FirmwareUpdate, BackupCreation, BackupRestoration };

    explicit DeviceConfiguratorJobs(DeviceConfigurator* configurator);
    // Aborts the running job where that is safe, waits for one the unit is busy with, and ends the worker.
    ~DeviceConfiguratorJobs() override;

    bool canStart() const;
    bool start(Kind kind, const QString& path);
    bool abort();
    bool checkSshClientAvailability();
    void setFirmwareUpdateTimeout(int milliseconds);

private Q_SLOTS:
    void resetTimeoutTimer();
    void onFirmwareUpdateStateChanged(quorix::Configlet::FirmwareUpdater::State state);
    void onFirmwareUpdateError(int errorCode, const QString& message);
    void onFirmwareUpdateTimeout();
    void onBackupCreationStateChanged(quorix::Configlet::BackupCreator::State state);
    void onBackupCreationError(int errorCode, const QString& message);
    void onBackupRestorationStateChanged(quorix::Configlet::BackupRestorer::State state);
    void onBackupRestorationError(int errorCode, const QString& message);
    void onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void onCommandProgressed(int step, int totalSteps, const QString& description);
    void onHostKeyMismatch(const QString& identity, const QString& knownFingerprint,
                           const QString& offeredFingerprint);
    void onJobFinished(int errorCode, const QString& errorText);

private:
    bool checkFile(Kind kind, const QString& path) const;
    bool checkPreconditions(Kind kind) const;
    RemoteTaskRunner* createJob(Kind kind);
    template <class Signal, class Slot>
    void relay(RemoteTaskRunner* job, Signal signal, Slot slot);
    void setBusy(bool busy);
    static const char* nameOf(Kind kind);
    static const log4cxx::LoggerPtr& getLogger();

    DeviceConfigurator* m_configurator;
    QThread m_worker;
    QTimer m_jobTimer;
    // Outlives the job: an abort after its end does nothing.
    QSharedPointer<JobControl> m_jobControl;
    // Every connection from the running job but finished().
    QList<QMetaObject::Connection> m_relays;
    Kind m_kind = Kind::FirmwareUpdate;
    bool m_busy = false;
    // The running update timed out: what it still reports was queued before the relays were cut.
    bool m_timedOut = false;
    bool m_sshAvailable = false;
};

} // namespace quorix::Configlet

#endif
