#include "configlet/jobs/RemoteTaskRunner.h"

#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"
#include "logtap/ScopedBlockIndentation.h"

#include <QHostAddress>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

// The unit's root login; it goes to libssh2's password call and nowhere else.
const QLatin1String unitUser("root");
const QLatin1String unitPassword("_vk93pz_");

} // namespace

RemoteTaskRunner::RemoteTaskRunner(QObject* parent)
    : QObject(parent)
    , m_logger(log4cxx::Logger::getLogger("quorix.Configlet.RemoteTaskRunner"))
    , m_control(QSharedPointer<JobControl>::create(m_logger)) {
    connect(&m_parser, &CommandLineProgressParser::lineParsed, this, &RemoteTaskRunner::onLineParsed);
    connect(&m_parser, &CommandLineProgressParser::stepProgressParsed, this,
            &RemoteTaskRunner::onStepProgressParsed);
}

RemoteTaskRunner::~RemoteTaskRunner() {
    m_control->end();
    delete m_client;
}

void RemoteTaskRunner::setClient(SshClient* client) {
    // abort() from another thread must never reach the client deleted here
    m_control->setClient(client);
    delete m_client;
    m_client = client;
}

void RemoteTaskRunner::abort() {
    m_control->abort();
}

bool RemoteTaskRunner::setAbortable(bool abortable) {
    m_control->setAbortable(abortable);
    return continueUnlessAborted();
}

bool RemoteTaskRunner::continueUnlessAborted() {
    if (!m_control->abortTookEffect())
        return true;
    reportError(Aborted, QStringLiteral("job aborted"));
    cleanup();
    return false;
}

void RemoteTaskRunner::reportError(int code, const QString& text) {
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

void RemoteTaskRunner::recordError(int code, const QString& text) {
    if (!m_failed) {
        m_failed = true;
        m_errorCode = code;
        m_errorText = text;
    }
    Q_EMIT error(code, text);
}

void RemoteTaskRunner::finishRun() {
    m_control->end();
    Q_EMIT finished(m_errorCode, m_errorText);
    deleteLater();
}

void RemoteTaskRunner::setStateValue(int) {}

bool RemoteTaskRunner::runActionsInitAndConnect(const QString& ipAddress) {
    if (!continueUnlessAborted() || !runActionInit())
        return false;
    setStateValue(1);
    setStateValue(2);
    return continueUnlessAborted() && runActionConnectToHost(ipAddress) && continueUnlessAborted();
}

void RemoteTaskRunner::runActionsFinish(int finishedState, int cleaningUpState) {
    setStateValue(finishedState);
    setStateValue(cleaningUpState);
    runActionDisconnectFromHost();
    runActionCleanup();
    setStateValue(0);
}

void RemoteTaskRunner::setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity) {
    m_hostKeyStore = store;
    m_hostKeyIdentity = identity;
}

void RemoteTaskRunner::setLogger(const log4cxx::LoggerPtr& logger) {
    if (!logger)
        return;
    m_logger = logger;
    m_control->setLogger(logger);
}

bool RemoteTaskRunner::hasClient(const char* action) const {
    if (m_client)
        return true;
    QX_LOG_LOCATED(m_logger, Level::getWarn(), "%s needs an ssh client, but there is none", action);
    return false;
}

bool RemoteTaskRunner::init() {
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

bool RemoteTaskRunner::runActionInit() {
    if (init())
        return true;
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), "init failed");
    reportError(InitFailed, QStringLiteral("could not initialize ssh client"));
    return false;
}

bool RemoteTaskRunner::runActionConnectToHost(const QString& ipAddress) {
    if (!hasClient("connecting"))
        return false;
    const QMetaObject::Connection errors = connect(
        m_client, qOverload<int, const QString&>(&SshClient::error), this, &RemoteTaskRunner::onError);
    const QMetaObject::Connection connecting =
        connect(m_client, &SshClient::connecting, this, &RemoteTaskRunner::onConnecting);
    const QMetaObject::Connection mismatch =
        connect(m_client, &SshClient::hostKeyMismatch, this, &RemoteTaskRunner::hostKeyMismatch);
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

bool RemoteTaskRunner::runActionDisconnectFromHost() {
    if (!hasClient("disconnecting"))
        return false;
    m_client->disconnectFromHost();
    return true;
}

bool RemoteTaskRunner::runActionCleanup() {
    return cleanup();
}

bool RemoteTaskRunner::cleanup() {
    setClient(nullptr);
    return true;
}

void RemoteTaskRunner::onError(int code, const QString& errorString) {
    reportError(code + ConnectErrorBase, errorString);
}

void RemoteTaskRunner::onConnecting() {}

bool RemoteTaskRunner::runRemoteCommand(const QString& command, const char* failureLog,
                                        const QString& failureText) {
    QString output;
    const int exitCode = executeCommand(command, true, &output);
    return exitCode == 0 || failCommand(failureLog, exitCode, output, failureText.arg(exitCode));
}

int RemoteTaskRunner::executeCommand(const QString& command, bool withProgress, QString* output) {
    if (!hasClient("running a command"))
        return -1;
    m_parser.reset();
    QMetaObject::Connection outputs;
    if (withProgress)
        outputs = connect(m_client, &SshClient::outputReceived, this, &RemoteTaskRunner::onCommandOutput);
    const QMetaObject::Connection finished = connect(m_client, &SshClient::executeShellCommandFinished, this,
                                                     &RemoteTaskRunner::onRemoteCommandFinished);
    const int exitCode = m_client->executeShellCommand(command, *output);
    disconnect(outputs);
    disconnect(finished);
    return exitCode;
}

bool RemoteTaskRunner::failCommand(const char* failureLog, int exitCode, const QString& output,
                                   const QString& text) {
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), failureLog, exitCode);
    Log4CxxPrintWrapper::print(m_logger, Level::getTrace(), "    output: %s", qPrintable(output));
    reportError(CommandFailed, text);
    cleanup();
    return false;
}

template <class Transfer>
bool RemoteTaskRunner::transfer(Transfer transfer, const char* failureLog, const QString& failureText) {
    if (!hasClient("transferring a file"))
        return false;
    const QMetaObject::Connection progress =
        connect(m_client, &SshClient::transferProgressed, this, &RemoteTaskRunner::onTransferProgressed);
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
    cleanup();
    return false;
}

bool RemoteTaskRunner::sendFile(const QString& localPath, const QString& remotePath, int mode,
                                const char* failureLog, const QString& failureText) {
    return transfer([&](SshClient* client) { return client->sendFileToHost(localPath, remotePath, mode); },
                    failureLog, failureText);
}

bool RemoteTaskRunner::receiveFile(const QString& remotePath, const QString& localPath,
                                   const char* failureLog, const QString& failureText) {
    return transfer([&](SshClient* client) { return client->receiveFileFromHost(remotePath, localPath); },
                    failureLog, failureText);
}

void RemoteTaskRunner::onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize) {
    QX_ASSERT_X(m_transferring, "RemoteTaskRunner", "transfer progress outside a transfer");
    Q_EMIT transferProgressed(bytesWritten, totalBytesWritten, totalSize);
}

void RemoteTaskRunner::onCommandOutput(const QByteArray& output) {
    Q_EMIT outputReceived(output);
    m_parser.addOutput(output);
}

void RemoteTaskRunner::onLineParsed(const QString& line) {
    // The line keeps its line feed; the log line does not.
    Log4CxxPrintWrapper::print(
        m_logger, Level::getTrace(), "command output: %s",
        qPrintable(QStringView(line).chopped(line.endsWith(QLatin1Char('\n')) ? 1 : 0).toString()));
    Q_EMIT lineReceived(line);
}

void RemoteTaskRunner::onStepProgressParsed(int currentStep, int totalSteps, const QString& description) {
    Log4CxxPrintWrapper::print(m_logger, Level::getDebug(), "installation progressed: step %d/%d (%s)",
                               currentStep, totalSteps, qPrintable(description));
    Q_EMIT commandProgressed(currentStep, totalSteps, description);
}

void RemoteTaskRunner::onRemoteCommandFinished(int exitCode, const QString& output) {
    Log4CxxPrintWrapper::print(m_logger, Level::getDebug(), "remote command finished");
    const log4cxx::helpers::ScopedBlockIndentation finishedBlock;
    Log4CxxPrintWrapper::print(m_logger, Level::getDebug(), "exit code: %d", exitCode);
    if (output.isEmpty())
        return;
    Log4CxxPrintWrapper::print(m_logger, Level::getDebug(), "output:");
    const log4cxx::helpers::ScopedBlockIndentation outputBlock;
    // Unit text is an argument, never a format.
    for (const QString& line : output.split(QLatin1Char('\n')))
        Log4CxxPrintWrapper::print(m_logger, Level::getDebug(), "%s", qPrintable(line));
}

} // namespace quorix::Configlet
