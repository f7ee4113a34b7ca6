#include "configlet/jobs/FirmwareUpdater.h"

#include "configlet/ssh/SshClient.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QMetaType>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

const log4cxx::LoggerPtr& getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Configlet.FirmwareUpdater");
    return logger;
}

const QLatin1String bundleTarget("/tmp/qx5200_bundle.tar.gz");
constexpr int bundleMode = 0664;
const QLatin1String
    noUpdateRunningCommand("!(ps aux | grep \"qx5200_deviceconfigurator --update\" | grep -v -q \"grep\")");
const QLatin1String
    installCommand("set -o pipefail ; /home/qx5200_deviceconfigurator --update 2>&1 | tee /tmp/update.log");
const QLatin1String restartCommand("kill `pidof qx5200_deviceconfigurator` 2>&1");
const QLatin1String updateRunningText("Update failed: An update is already running on the device.");

} // namespace

FirmwareUpdater::FirmwareUpdater(QObject* parent)
    : RemoteTaskRunner(parent) {
    qRegisterMetaType<State>("quorix::Configlet::FirmwareUpdater::State");
    setLogger(getLogger());
}

void FirmwareUpdater::runUpdate(const QString& ipAddress, const QString& filename) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "installing/updating firmware on %s",
                               qPrintable(ipAddress));
    QX_ASSERT_X(m_state == STATE_UNINITIALIZED, "FirmwareUpdater::runUpdate", "the job has run before");
    update(ipAddress, filename);
    finishRun();
}

bool FirmwareUpdater::update(const QString& ipAddress, const QString& filename) {
    if (!runActionsInitAndConnect(ipAddress))
        return false;
    setState(STATE_PREPARING_UPDATE);
    QString output;
    const int exitCode = executeCommand(noUpdateRunningCommand, false, &output);
    if (exitCode != 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "%s", updateRunningText.data());
        reportError(CommandFailed, updateRunningText);
        cleanup();
        return false;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "currently no bundle update is running");
    if (!continueUnlessAborted())
        return false;
    setState(STATE_UPLOADING);
    if (!sendFile(filename, bundleTarget, bundleMode, "firmware upload failed (%d)",
                  QStringLiteral("firmware upload failed")))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "firmware update successfully uploaded");
    // From the install on, a stop could leave the unit without working software.
    if (!setAbortable(false))
        return false;
    setState(STATE_INSTALLING);
    if (!runRemoteCommand(installCommand, "installation of update failed: %d",
                          QStringLiteral("installation of update failed (%1)")))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "update successfully installed");
    setState(STATE_RESTARTING_CONFIGURATOR);
    if (!runRemoteCommand(restartCommand, "failed to restart device configurator: %d",
                          QStringLiteral("restarting device configurator failed (%1)")))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "device configurator successfully restarted");
    runActionsFinish(STATE_UPDATE_FINISHED, STATE_CLEANING_UP);
    return true;
}

void FirmwareUpdater::setStateValue(int state) {
    setState(State(state));
}

void FirmwareUpdater::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace quorix::Configlet
