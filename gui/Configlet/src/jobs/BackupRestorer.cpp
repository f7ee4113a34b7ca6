#include "configlet/jobs/BackupRestorer.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QMetaType>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

const log4cxx::LoggerPtr& getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Configlet.BackupRestorer");
    return logger;
}

const QLatin1String backupTarget("/tmp/qx5200_backup.tar.gz");
constexpr int backupMode = 0755;
const QLatin1String restoreCommand("/home/qx5200_deviceconfigurator --restore-backup");

} // namespace

BackupRestorer::BackupRestorer(QObject* parent)
    : RemoteTaskRunner(parent) {
    qRegisterMetaType<State>("quorix::Configlet::BackupRestorer::State");
    setLogger(getLogger());
}

void BackupRestorer::restoreBackup(const QString& ipAddress, const QString& pathToBackup) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "restoring backup to %s",
                               qPrintable(ipAddress));
    QX_ASSERT_X(m_state == STATE_UNINITIALIZED, "BackupRestorer::restoreBackup", "the job has run before");
    restore(ipAddress, pathToBackup);
    finishRun();
}

bool BackupRestorer::restore(const QString& ipAddress, const QString& pathToBackup) {
    if (!runActionsInitAndConnect(ipAddress))
        return false;
    setState(STATE_UPLOADING);
    if (!sendFile(pathToBackup, backupTarget, backupMode, "upload of backup failed (%d)",
                  QStringLiteral("upload of backup failed")))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "backup successfully uploaded");
    if (!setAbortable(false))
        return false;
    setState(STATE_RESTORING);
    if (!runRemoteCommand(restoreCommand, "restoring backup failed: %d",
                          QStringLiteral("restoring backup failed (%1)")))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "backup successfully restored");
    runActionsFinish(STATE_FINISHED, STATE_CLEANING_UP);
    return true;
}

void BackupRestorer::setStateValue(int state) {
    setState(State(state));
}

void BackupRestorer::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace quorix::Configlet
