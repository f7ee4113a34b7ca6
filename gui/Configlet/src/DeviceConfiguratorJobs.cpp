/*
 * Runs firmware updates, backup creation and backup restoration for a DeviceConfigurator as SSH
 * jobs on one worker thread, one job at a time. start checks the file path and the configurator's
 * readiness, puts the configurator into the matching state, builds a RemoteTaskRunner subclass,
 * moves it to the worker thread and calls its entry slot by name through a queued call. The job's
 * signals come back to this object's slots, which re-emit them on the configurator and return it
 * to READY on completion or error. m_busy stays set until the job's finished signal arrives, and
 * only firmware updates are watched by a single-shot timeout timer.
 */
#include "DeviceConfiguratorJobs.h"

#include "configlet/DeviceConfigurator.h"
#include "configlet/ssh/SshClient.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QDir>
#include <QFileInfo>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

// Builds a throwaway SshClient and reports whether its init succeeds; used at construction and
// again whenever availability is rechecked.
bool probeSshClient() {
    SshClient client;
    return client.init();
}

} // namespace

// Parented to the configurator, so Qt deletes it with the configurator; SSH availability is probed
// once here and cached in m_sshAvailable until checkSshClientAvailability runs.
DeviceConfiguratorJobs::DeviceConfiguratorJobs(DeviceConfigurator* configurator)
    : QObject(configurator)
    , m_configurator(configurator)
    , m_sshAvailable(probeSshClient()) {
    m_worker.setObjectName(QStringLiteral("DeviceConfigurator jobs"));
    // The timer fires once per arming; each sign of progress re-arms it through start(), and its
    // interval stays the configurator's firmware update timeout until setFirmwareUpdateTimeout
    // changes it.
    m_jobTimer.setSingleShot(true);
    m_jobTimer.setInterval(DeviceConfigurator::firmwareUpdateTimeoutMs);
    connect(&m_jobTimer, &QTimer::timeout, this, &DeviceConfiguratorJobs::onFirmwareUpdateTimeout);
}

// A running job is asked to abort first; quit and wait then block until the worker thread's event
// loop has ended, which emits QThread::finished and so schedules deletion of the jobs moved there.
DeviceConfiguratorJobs::~DeviceConfiguratorJobs() {
    m_jobTimer.stop();
    if (m_busy) {
        m_jobControl->abort();
        if (!m_jobControl->abortTookEffect())
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "the %s job is still running on the unit - waiting for it to end",
                                       nameOf(m_kind));
    }
    m_worker.quit();
    m_worker.wait();
}

// Function-local static, so the logger is looked up once, on first use.
const log4cxx::LoggerPtr& DeviceConfiguratorJobs::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Configlet.DeviceConfigurator");
    return logger;
}

// Used only in log messages; "?" covers a value outside the three enumerators.
const char* DeviceConfiguratorJobs::nameOf(Kind kind) {
    switch (kind) {
    case Kind::FirmwareUpdate:
        return "firmware update";
    case Kind::BackupCreation:
        return "backup creation";
    case Kind::BackupRestoration:
        return "backup restoration";
    }
    return "?";
}

// Re-probes the SSH client and emits jobAvailabilityChanged only when the result differs from the
// cached value, so repeated checks with the same outcome stay silent.
bool DeviceConfiguratorJobs::checkSshClientAvailability() {
    const bool available = probeSshClient();
    if (available != m_sshAvailable) {
        m_sshAvailable = available;
        Q_EMIT m_configurator->jobAvailabilityChanged();
    }
    return available;
}

void DeviceConfiguratorJobs::setFirmwareUpdateTimeout(int milliseconds) {
    m_jobTimer.setInterval(milliseconds);
}

// All four must hold: the configurator can send a request, there is a local IP in the current
// device's subnet, SSH is available and no job is running, including a timed-out firmware update
// whose finished signal has not yet arrived.
bool DeviceConfiguratorJobs::canStart() const {
    return m_configurator->canSendRequest() &&
           DeviceConfigurator::hasLocalIpInSameSubnet(m_configurator->m_currentDevice) && m_sshAvailable &&
           !m_busy;
}

bool DeviceConfiguratorJobs::checkFile(Kind kind, const QString& path) const {
    const QFileInfo file(path);
    switch (kind) {
    case Kind::FirmwareUpdate:
        if (file.isFile())
            return true;
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getError(),
            "could not update firmware because path to update package is not valid (%s)", qPrintable(path));
        return false;
    // The backup file need not exist yet: a non-empty path whose parent directory exists is
    // accepted unless the path itself names a directory. E.g. "/tmp/out/unit.bak" passes when
    // /tmp/out exists, while "/tmp" fails because it is a directory.
    case Kind::BackupCreation:
        if (!path.isEmpty() && file.absoluteDir().exists() && !file.isDir())
            return true;
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getError(),
            "could not create backup because destination directory does not exist (%s)", qPrintable(path));
        return false;
    case Kind::BackupRestoration:
        if (file.isFile())
            return true;
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "could not restore backup because file does not exist (%s)",
                                   qPrintable(path));
        return false;
    }
    return false;
}

// When the job cannot start, a running job is first logged as a warning naming the kind still in
// progress (m_kind), then the refusal for the requested kind is logged as an error.
bool DeviceConfiguratorJobs::checkPreconditions(Kind kind) const {
    if (canStart())
        return true;
    if (m_busy)
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "the previous %s job has not ended yet",
                                   nameOf(m_kind));
    // Indexed by int(kind), so the order must match the Kind enumerators: firmware update, backup
    // creation, backup restoration.
    static const char* const refusals[] = {"could not update firmware", "could not create backup",
                                           "could not restore backup"};
    Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "%s", refusals[int(kind)]);
    return false;
}

// Takes the class that declares the signal from the pointer-to-member type and casts the job to
// it, so signals of FirmwareUpdater, BackupCreator or BackupRestorer can be connected through a
// RemoteTaskRunner pointer. Each connection is kept in m_relays so the timeout can cut them all at
// once.
template <class Signal, class Slot>
void DeviceConfiguratorJobs::relay(RemoteTaskRunner* job, Signal signal, Slot slot) {
    using Job = typename QtPrivate::FunctionPointer<Signal>::Object;
    m_relays.append(connect(static_cast<Job*>(job), signal, this, slot));
}

RemoteTaskRunner* DeviceConfiguratorJobs::createJob(Kind kind) {
    // Jobs are created without a parent so they can be moved to the worker thread afterwards.
    RemoteTaskRunner* job = nullptr;
    switch (kind) {
    case Kind::FirmwareUpdate:
        job = new FirmwareUpdater;
        relay(job, &FirmwareUpdater::stateChanged, &DeviceConfiguratorJobs::onFirmwareUpdateStateChanged);
        relay(job, &RemoteTaskRunner::error, &DeviceConfiguratorJobs::onFirmwareUpdateError);
        // Any sign of progress but a parsed line restarts the time-out.
        relay(job, &FirmwareUpdater::stateChanged, &DeviceConfiguratorJobs::resetTimeoutTimer);
        relay(job, &RemoteTaskRunner::outputReceived, &DeviceConfiguratorJobs::resetTimeoutTimer);
        relay(job, &RemoteTaskRunner::commandProgressed, &DeviceConfiguratorJobs::resetTimeoutTimer);
        relay(job, &RemoteTaskRunner::transferProgressed, &DeviceConfiguratorJobs::resetTimeoutTimer);
        break;
    case Kind::BackupCreation:
        job = new BackupCreator;
        relay(job, &BackupCreator::stateChanged, &DeviceConfiguratorJobs::onBackupCreationStateChanged);
        relay(job, &RemoteTaskRunner::error, &DeviceConfiguratorJobs::onBackupCreationError);
        break;
    case Kind::BackupRestoration:
        job = new BackupRestorer;
        relay(job, &BackupRestorer::stateChanged, &DeviceConfiguratorJobs::onBackupRestorationStateChanged);
        relay(job, &RemoteTaskRunner::error, &DeviceConfiguratorJobs::onBackupRestorationError);
        break;
    }
    relay(job, &RemoteTaskRunner::transferProgressed, &DeviceConfiguratorJobs::onTransferProgressed);
    relay(job, &RemoteTaskRunner::commandProgressed, &DeviceConfiguratorJobs::onCommandProgressed);
    relay(job, &RemoteTaskRunner::hostKeyMismatch, &DeviceConfiguratorJobs::onHostKeyMismatch);
    // Connected directly instead of through relay, so it survives the disconnect in
    // onFirmwareUpdateTimeout and still clears the busy state.
    connect(job, &RemoteTaskRunner::finished, this, &DeviceConfiguratorJobs::onJobFinished);
    return job;
}

bool DeviceConfiguratorJobs::start(Kind kind, const QString& path) {
    if (!checkFile(kind, path) || !checkPreconditions(kind))
        return false;
    // Like refusals, these tables are indexed by int(kind) and follow the Kind order; the slot
    // names are resolved at run time by invokeMethod.
    static const DeviceConfigurator::State states[] = {DeviceConfigurator::UPDATING_FIRMWARE,
                                                       DeviceConfigurator::CREATING_BACKUP,
                                                       DeviceConfigurator::RESTORING_BACKUP};
    static const char* const entrySlots[] = {"runUpdate", "createBackup", "restoreBackup"};
    const Scanlet::DeviceInfoPtr unit = m_configurator->m_currentDevice;
    // The configurator enters the job's state before the job exists, so any failure further down
    // has to set it back to READY.
    m_configurator->setState(states[int(kind)]);
    RemoteTaskRunner* const job = createJob(kind);
    // The host key is checked against the identity "mac:" followed by the unit's MAC address, the
    // same identity later reported by onHostKeyMismatch.
    job->setHostKeyCheck(m_configurator->hostKeyStore(), QStringLiteral("mac:") + unit->getMacAddress());
    job->moveToThread(&m_worker);
    // The job object is deleted only once the worker thread finishes, which the destructor brings
    // about.
    connect(&m_worker, &QThread::finished, job, &QObject::deleteLater);
    if (!m_worker.isRunning())
        m_worker.start();
    // m_kind and m_timedOut are set before the queued call so the first signals routed back find
    // them current; m_jobControl lets abort reach the job while it runs on the worker thread.
    m_jobControl = job->control();
    m_kind = kind;
    m_timedOut = false;
    // invokeMethod fails when the job has no invokable with that name and signature; the job is
    // then disconnected from this object, scheduled for deletion and the configurator returned to
    // READY without marking busy.
    if (!QMetaObject::invokeMethod(job, entrySlots[int(kind)], Qt::QueuedConnection,
                                   Q_ARG(QString, unit->getDeviceIP().toString()), Q_ARG(QString, path))) {
        m_relays.clear();
        job->disconnect(this);
        job->deleteLater();
        m_configurator->setState(DeviceConfigurator::READY);
        return false;
    }
    setBusy(true);
    if (kind == Kind::FirmwareUpdate)
        m_jobTimer.start();
    return true;
}

// Returns true as soon as the abort is requested; the job still ends through its own signals and
// onJobFinished.
bool DeviceConfiguratorJobs::abort() {
    if (!m_busy)
        return false;
    m_jobControl->abort();
    return true;
}

// Emits jobAvailabilityChanged only on a real change, since m_busy feeds canStart.
void DeviceConfiguratorJobs::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT m_configurator->jobAvailabilityChanged();
}

// Restarts only an active timer, so progress arriving after the update finished, failed or timed
// out does not re-arm it.
void DeviceConfiguratorJobs::resetTimeoutTimer() {
    if (m_jobTimer.isActive())
        m_jobTimer.start();
}

void DeviceConfiguratorJobs::onFirmwareUpdateStateChanged(FirmwareUpdater::State state) {
    // Once the timeout has fired, late state changes are dropped.
    if (m_timedOut)
        return;
    Q_EMIT m_configurator->firmwareUpdateStateChanged(state);
    // Reaching STATE_UPDATE_FINISHED stops the timer, returns the configurator to READY and starts
    // its post-update wait; m_busy stays set until the job's finished signal.
    if (state != FirmwareUpdater::STATE_UPDATE_FINISHED)
        return;
    m_jobTimer.stop();
    Q_EMIT m_configurator->firmwareUpdateFinished();
    m_configurator->setState(DeviceConfigurator::READY);
    m_configurator->startPostUpdateWait();
}

void DeviceConfiguratorJobs::onFirmwareUpdateError(int errorCode, const QString& message) {
    if (m_timedOut)
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                               "firmware update failed (code: %d, message: %s)", errorCode,
                               qPrintable(message));
    m_jobTimer.stop();
    m_configurator->setState(DeviceConfigurator::READY);
    Q_EMIT m_configurator->firmwareUpdateFailed(errorCode, message);
}

// The configurator goes back to READY while m_busy stays true, so no new job can start until the
// timed-out update ends and onJobFinished runs.
void DeviceConfiguratorJobs::onFirmwareUpdateTimeout() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "firmware update timeout reached");
    m_jobTimer.stop();
    // The job goes on; only its finished() still counts.
    for (const QMetaObject::Connection& connection : std::as_const(m_relays))
        disconnect(connection);
    m_relays.clear();
    m_timedOut = true;
    m_configurator->setState(DeviceConfigurator::READY);
    Q_EMIT m_configurator->firmwareUpdateTimedOut();
}

// Backup jobs are not timed, so their handlers have no m_timedOut check.
void DeviceConfiguratorJobs::onBackupCreationStateChanged(BackupCreator::State state) {
    Q_EMIT m_configurator->backupCreationStateChanged(state);
    if (state != BackupCreator::STATE_FINISHED)
        return;
    Q_EMIT m_configurator->backupCreationFinished();
    m_configurator->setState(DeviceConfigurator::READY);
}

void DeviceConfiguratorJobs::onBackupCreationError(int errorCode, const QString& message) {
    m_configurator->setState(DeviceConfigurator::READY);
    Q_EMIT m_configurator->backupCreationFailed(errorCode, message);
}

void DeviceConfiguratorJobs::onBackupRestorationStateChanged(BackupRestorer::State state) {
    Q_EMIT m_configurator->backupRestorationStateChanged(state);
    if (state != BackupRestorer::STATE_FINISHED)
        return;
    Q_EMIT m_configurator->backupRestorationFinished();
    m_configurator->setState(DeviceConfigurator::READY);
}

void DeviceConfiguratorJobs::onBackupRestorationError(int errorCode, const QString& message) {
    m_configurator->setState(DeviceConfigurator::READY);
    Q_EMIT m_configurator->backupRestorationFailed(errorCode, message);
}

void DeviceConfiguratorJobs::onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize) {
    if (m_timedOut)
        return;
    // Routes by m_kind, the kind of the job last started: firmware update and restoration send
    // data to the unit, backup creation receives it.
    switch (m_kind) {
    case Kind::FirmwareUpdate:
        Q_EMIT m_configurator->firmwareUpdateUploadProgressed(bytesWritten, totalBytesWritten, totalSize);
        break;
    case Kind::BackupCreation:
        Q_EMIT m_configurator->backupCreationDownloadProgressed(bytesWritten, totalBytesWritten, totalSize);
        break;
    case Kind::BackupRestoration:
        Q_EMIT m_configurator->backupRestorationUploadProgressed(bytesWritten, totalBytesWritten, totalSize);
        break;
    }
}

void DeviceConfiguratorJobs::onCommandProgressed(int step, int totalSteps, const QString& description) {
    if (m_timedOut)
        return;
    switch (m_kind) {
    case Kind::FirmwareUpdate:
        Q_EMIT m_configurator->firmwareUpdateInstallationProgressed(step, totalSteps, description);
        break;
    case Kind::BackupCreation:
        Q_EMIT m_configurator->backupCreationProgressed(step, totalSteps, description);
        break;
    case Kind::BackupRestoration:
        Q_EMIT m_configurator->backupRestorationProgressed(step, totalSteps, description);
        break;
    }
}

void DeviceConfiguratorJobs::onHostKeyMismatch(const QString& identity, const QString& knownFingerprint,
                                               const QString& offeredFingerprint) {
    // Forwards the mismatch for the identity set in start unless the update has timed out.
    if (m_timedOut)
        return;
    Q_EMIT m_configurator->hostKeyChanged(identity, knownFingerprint, offeredFingerprint);
}

// The common end for every started job, whether it succeeded, failed, was aborted or timed out;
// clearing m_timedOut and releasing the job control here readies the object for the next start,
// and setBusy(false) announces that a job may start again.
void DeviceConfiguratorJobs::onJobFinished(int errorCode, const QString& errorText) {
    if (m_timedOut)
        Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                   "the timed-out firmware update has ended (code %d: %s)", errorCode,
                                   qPrintable(errorText));
    m_relays.clear();
    m_timedOut = false;
    m_jobControl.reset();
    setBusy(false);
}

} // namespace quorix::Configlet
