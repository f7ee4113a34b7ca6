#include "configlet/jobs/BackupCreator.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QMetaType>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

const log4cxx::LoggerPtr& getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Configlet.BackupCreator");
    return logger;
}

const QLatin1String createCommand("/home/qx5200_deviceconfigurator --create-backup && test -f /tmp/backup");
const QLatin1String backupOnUnit("/tmp/backup");

} // namespace

BackupCreator::BackupCreator(QObject* parent)
    : RemoteTaskRunner(parent) {
    qRegisterMetaType<State>("quorix::Configlet::BackupCreator::State");
    setLogger(getLogger());
}

void BackupCreator::createBackup(const QString& ipAddress, const QString& destinationPath) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "creating backup for %s",
                               qPrintable(ipAddress));
    QX_ASSERT_X(m_state == STATE_UNINITIALIZED, "BackupCreator::createBackup", "the job has run before");
    create(ipAddress, destinationPath);
    finishRun();
}

bool BackupCreator::create(const QString& ipAddress, const QString& destinationPath) {
    if (!runActionsInitAndConnect(ipAddress) || !setAbortable(false))
        return false;
    setState(STATE_CREATING);
    if (!runRemoteCommand(createCommand, "backup creation failed: %d",
                          QStringLiteral("creation of backup failed (%1)")))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "backup successfully created");
    // The backup is made; fetching it harms nothing on the unit.
    setAbortable(true);
    setState(STATE_DOWNLOADING);
    if (!receiveFile(backupOnUnit, destinationPath, "download of backup failed (%d)",
                     QStringLiteral("download of backup failed")))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "backup successfully downloaded");
    runActionsFinish(STATE_FINISHED, STATE_CLEANING_UP);
    return true;
}

void BackupCreator::setStateValue(int state) {
    setState(State(state));
}

void BackupCreator::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace quorix::Configlet
