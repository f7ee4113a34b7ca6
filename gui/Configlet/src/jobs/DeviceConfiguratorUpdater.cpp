#include "configlet/jobs/DeviceConfiguratorUpdater.h"

#include "configlet/ssh/HostKeyStore.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QMetaType>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

const QLatin1String runningCommand("pidof qx5200_deviceconfigurator > /dev/null");
const QLatin1String deactivateCommand("/home/qx5200_deviceconfigurator -t off");
const QLatin1String programTarget("/home/qx5200_deviceconfigurator");
constexpr int programMode = 0755;
const QLatin1String activateCommand("/home/qx5200_deviceconfigurator -t on");

} // namespace

DeviceConfiguratorUpdater::DeviceConfiguratorUpdater(QObject* parent)
    : SshJob("quorix.Configlet.DeviceConfiguratorUpdater", parent) {
    qRegisterMetaType<State>("quorix::Configlet::DeviceConfiguratorUpdater::State");
}

void DeviceConfiguratorUpdater::setHostKeyStore(const QSharedPointer<HostKeyStore>& store) {
    m_hostKeyStore = store;
}

void DeviceConfiguratorUpdater::runUpdate(const QString& ipAddress, const QString& filename) {
    Log4CxxPrintWrapper::print(logger(), Level::getInfo(), "installing/updating device configurator on %s",
                               qPrintable(ipAddress));
    QX_ASSERT_X(m_state == STATE_UNINITIALIZED, "DeviceConfiguratorUpdater::runUpdate",
                "the job has run before");
    setHostKeyCheck(m_hostKeyStore ? m_hostKeyStore : HostKeyStore::defaultStore(),
                    HostKeyStore::ipIdentity(ipAddress));
    update(ipAddress, filename);
    finishRun();
}

bool DeviceConfiguratorUpdater::update(const QString& ipAddress, const QString& filename) {
    if (!runActionsInitAndConnect(ipAddress))
        return false;
    setState(STATE_PREPARING_UPDATE);
    QString output;
    const bool running = executeCommand(runningCommand, &output) == 0;
    // From "-t off" or the upload on, a stop could leave the unit without its maintenance program.
    if (!setAbortable(false))
        return false;
    if (running && !runUpdateActionRemoveDeviceConfiguratorFromAutoStart())
        return false;
    setState(STATE_UPLOADING);
    if (!runUpdateActionUploadDeviceConfigurator(ipAddress, filename, running))
        return false;
    setState(STATE_INSTALLING);
    if (!runUpdateActionAddDeviceConfiguratorToAutoStart())
        return false;
    runActionsFinish(STATE_UPDATE_FINISHED, STATE_CLEANING_UP);
    return true;
}

bool DeviceConfiguratorUpdater::runUpdateActionRemoveDeviceConfiguratorFromAutoStart() {
    QString output;
    const int exitCode = executeCommand(deactivateCommand, &output);
    return exitCode == 0 ||
           failCommand("deactivating device configurator failed: %d", exitCode, "deactivation output: %s",
                       output, QStringLiteral("deactivating device configurator failed (%1)").arg(exitCode));
}

bool DeviceConfiguratorUpdater::runUpdateActionUploadDeviceConfigurator(const QString& ipAddress,
                                                                        const QString& filename,
                                                                        bool deactivated) {
    m_uploadWritten = false;
    if (sendFile(filename, programTarget, programMode, "upload of device configurator failed",
                 QStringLiteral("upload of device configurator failed"), OnFailure::KeepClient)) {
        Log4CxxPrintWrapper::print(logger(), Level::getInfo(), "device configurator successfully uploaded");
        return true;
    }
    if (m_uploadWritten) {
        // The program on the unit may be cut or mixed with old bytes: starting it could do harm.
        Log4CxxPrintWrapper::print(logger(), Level::getError(),
                                   "the device configurator on %s may be incomplete - upload it again before "
                                   "the unit restarts",
                                   qPrintable(ipAddress));
    } else if (deactivated) {
        Log4CxxPrintWrapper::print(
            logger(), Level::getWarn(),
            "upload failed after deactivation - re-activating the device configurator on %s",
            qPrintable(ipAddress));
        QString output;
        const int exitCode = executeCommand(activateCommand, &output);
        if (exitCode != 0)
            Log4CxxPrintWrapper::print(logger(), Level::getError(),
                                       "re-activating the device configurator on %s failed: %d",
                                       qPrintable(ipAddress), exitCode);
    }
    cleanup();
    return false;
}

bool DeviceConfiguratorUpdater::runUpdateActionAddDeviceConfiguratorToAutoStart() {
    QString output;
    const int exitCode = executeCommand(activateCommand, &output);
    if (exitCode != 0)
        return failCommand("activating device configurator failed: %d", exitCode, "activation output: %s",
                           output,
                           QStringLiteral("activating device configurator failed (%1)").arg(exitCode));
    Log4CxxPrintWrapper::print(logger(), Level::getInfo(), "device configurator successfully activated");
    return true;
}

void DeviceConfiguratorUpdater::onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize) {
    QX_ASSERT_X(m_state == STATE_UPLOADING, "DeviceConfiguratorUpdater",
                "upload progress outside the upload");
    if (m_state != STATE_UPLOADING)
        return;
    m_uploadWritten = true;
    Q_EMIT uploadProgressed(bytesWritten, totalBytesWritten, totalSize);
}

void DeviceConfiguratorUpdater::setStateValue(int state) {
    setState(State(state));
}

void DeviceConfiguratorUpdater::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace quorix::Configlet
