#include "configlet/jobs/SshJob.h"

#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QHostAddress>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

// The unit's root login; it goes to libssh2's password call and nowhere else.
const QLatin1String unitUser("root");
const QLatin1String unitPassword("_vk93pz_");

} // namespace

SshJob::SshJob(const char* loggerName, QObject* parent)
    : QObject(parent)
    , m_logger(log4cxx::Logger::getLogger(loggerName))
    , m_control(QSharedPointer<JobControl>::create(m_logger)) {}

SshJob::~SshJob() {
    m_control->end();
    delete m_client;
}

void SshJob::setClient(SshClient* client) {
    // abort() from another thread must never reach the client deleted here
    m_control->setClient(client);
    delete m_client;
    m_client = client;
}

void SshJob::abort() {
    m_control->abort();
}

bool SshJob::setAbortable(bool abortable) {
    m_control->setAbortable(abortable);
    return continueUnlessAborted();
}

bool SshJob::continueUnlessAborted() {
    if (!m_control->abortTookEffect())
        return true;
    reportError(Aborted, QStringLiteral("job aborted"));
    cleanup();
    return false;
}

void SshJob::reportError(int code, const QString& text) {
    if (m_control->abortTookEffect()) {
        if (m_abortReported)
            return;
        m_abortReported = true;
        Log4CxxPrintWrapper::print(m_logger, Level::getInfo(), "job aborted");
        recordError(Aborted, QStringLiteral("job aborted"));
        return;
    }
    recordError(code, text);
}

void SshJob::recordError(int code, const QString& text) {
    if (!m_failed) {
        m_failed = true;
        m_errorCode = code;
        m_errorText = text;
    }
    Q_EMIT error(code, text);
}

void SshJob::finishRun() {
    m_control->end();
    Q_EMIT finished(m_errorCode, m_errorText);
    deleteLater();
}

bool SshJob::runActionsInitAndConnect(const QString& ipAddress) {
    if (!continueUnlessAborted() || !runActionInit())
        return false;
    setStateValue(1);
    setStateValue(2);
    return continueUnlessAborted() && runActionConnectToHost(ipAddress) && continueUnlessAborted();
}

void SshJob::runActionsFinish(int finishedState, int cleaningUpState) {
    setStateValue(finishedState);
    setStateValue(cleaningUpState);
    runActionDisconnectFromHost();
    runActionCleanup();
    setStateValue(0);
}

void SshJob::setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity) {
    m_hostKeyStore = store;
    m_hostKeyIdentity = identity;
}

void SshJob::setLogger(const log4cxx::LoggerPtr& logger) {
    if (!logger)
        return;
    m_logger = logger;
    m_control->setLogger(logger);
}

bool SshJob::hasClient(const char* action) const {
    if (m_client)
        return true;
    QX_LOG_LOCATED(m_logger, Level::getWarn(), "%s needs an ssh client, but there is none", action);
    return false;
}

bool SshJob::init() {
    auto* client = new SshClient;
    if (m_hostKeyStore || !m_hostKeyIdentity.isEmpty())
        client->setHostKeyCheck(m_hostKeyStore, m_hostKeyIdentity);
    if (!client->init()) {
        delete client;
        client = nullptr;
    }
    setClient(client);
    return client;
}

bool SshJob::runActionInit() {
    if (init())
        return true;
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), "init failed");
    reportError(InitFailed, QStringLiteral("could not initialize ssh client"));
    return false;
}

bool SshJob::runActionConnectToHost(const QString& ipAddress) {
    if (!hasClient("connecting"))
        return false;
    const QMetaObject::Connection errors =
        connect(m_client, qOverload<int, const QString&>(&SshClient::error), this, &SshJob::onError);
    const QMetaObject::Connection connecting =
        connect(m_client, &SshClient::connecting, this, &SshJob::onConnecting);
    const QMetaObject::Connection mismatch =
        connect(m_client, &SshClient::hostKeyMismatch, this, &SshJob::hostKeyMismatch);
    const bool connected = m_client->connectToHost(QHostAddress(ipAddress), unitUser, unitPassword);
    disconnect(errors);
    disconnect(connecting);
    disconnect(mismatch);
    if (connected) {
        Log4CxxPrintWrapper::print(m_logger, Level::getInfo(), "successfully connected to %s",
                                   qPrintable(ipAddress));
        return true;
    }
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), "could not connect to %s", qPrintable(ipAddress));
    reportError(ConnectFailed, QStringLiteral("connecting to host failed"));
    setClient(nullptr);
    return false;
}

bool SshJob::runActionDisconnectFromHost() {
    if (!hasClient("disconnecting"))
        return false;
    m_client->disconnectFromHost();
    return true;
}

bool SshJob::runActionCleanup() {
    return cleanup();
}

bool SshJob::cleanup() {
    setClient(nullptr);
    return true;
}

void SshJob::onError(int code, const QString& errorString) {
    reportError(code + ConnectErrorBase, errorString);
}

void SshJob::onConnecting() {}

int SshJob::executeCommand(const QString& command, QString* output) {
    if (!hasClient("running a command"))
        return -1;
    return m_client->executeShellCommand(command, *output);
}

bool SshJob::failCommand(const char* failureLog, int exitCode, const char* outputLog, const QString& output,
                         const QString& text) {
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), failureLog, exitCode);
    Log4CxxPrintWrapper::print(m_logger, Level::getTrace(), outputLog, qPrintable(output));
    reportError(CommandFailed, text);
    cleanup();
    return false;
}

template <class Transfer>
bool SshJob::transfer(Transfer transfer, const char* failureLog, const QString& failureText,
                      OnFailure onFailure) {
    if (!hasClient("transferring a file"))
        return false;
    const QMetaObject::Connection progress =
        connect(m_client, &SshClient::transferProgressed, this, &SshJob::onTransferProgressed);
    m_transferring = true;
    const bool transferred = transfer(m_client);
    m_transferring = false;
    disconnect(progress);
    if (transferred)
        return true;
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), failureLog, 0);
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), "    reason: %s",
                               qPrintable(m_client->errorString()));
    reportError(TransferFailed, failureText);
    if (onFailure == OnFailure::DropClient)
        cleanup();
    return false;
}

bool SshJob::sendFile(const QString& localPath, const QString& remotePath, int mode, const char* failureLog,
                      const QString& failureText, OnFailure onFailure) {
    return transfer([&](SshClient* client) { return client->sendFileToHost(localPath, remotePath, mode); },
                    failureLog, failureText, onFailure);
}

bool SshJob::receiveFile(const QString& remotePath, const QString& localPath, const char* failureLog,
                         const QString& failureText) {
    return transfer([&](SshClient* client) { return client->receiveFileFromHost(remotePath, localPath); },
                    failureLog, failureText, OnFailure::DropClient);
}

} // namespace quorix::Configlet
