#include "configlet/jobs/RemoteTaskRunner.h"

#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "logtap/Log4CxxPrintWrapper.h"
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
    , m_logger(log4cxx::Logger::getLogger("quorix.Configlet.RemoteTaskRunner")) {
    connect(&m_parser, &CommandLineProgressParser::lineParsed, this, &RemoteTaskRunner::onLineParsed);
    connect(&m_parser, &CommandLineProgressParser::stepProgressParsed, this,
            &RemoteTaskRunner::onStepProgressParsed);
}

RemoteTaskRunner::~RemoteTaskRunner() {
    delete m_client;
}

void RemoteTaskRunner::setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity) {
    m_hostKeyStore = store;
    m_hostKeyIdentity = identity;
}

void RemoteTaskRunner::setLogger(const log4cxx::LoggerPtr& logger) {
    if (logger)
        m_logger = logger;
}

bool RemoteTaskRunner::hasClient(const char* action) const {
    if (m_client)
        return true;
    QX_LOG_LOCATED(m_logger, Level::getWarn(), "%s needs an ssh client, but there is none", action);
    return false;
}

bool RemoteTaskRunner::init() {
    delete m_client;
    m_client = new SshClient;
    if (m_hostKeyStore || !m_hostKeyIdentity.isEmpty())
        m_client->setHostKeyCheck(m_hostKeyStore, m_hostKeyIdentity);
    connect(m_client, &SshClient::transferProgressed, this, &RemoteTaskRunner::transferProgressed);
    if (m_client->init())
        return true;
    delete m_client;
    m_client = nullptr;
    return false;
}

bool RemoteTaskRunner::runActionInit() {
    if (init())
        return true;
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), "init failed");
    Q_EMIT error(1, QStringLiteral("could not initialize ssh client"));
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
    Q_EMIT error(ConnectFailed, QStringLiteral("connecting to host failed"));
    delete m_client;
    m_client = nullptr;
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
    delete m_client;
    m_client = nullptr;
    return true;
}

void RemoteTaskRunner::onError(int code, const QString& errorString) {
    Q_EMIT error(code + ConnectErrorBase, errorString);
}

void RemoteTaskRunner::onConnecting() {}

bool RemoteTaskRunner::runRemoteCommand(const QString& command, const QString& failureText, QString* output) {
    if (!hasClient("running a command"))
        return false;
    m_parser.reset();
    const QMetaObject::Connection outputs =
        connect(m_client, &SshClient::outputReceived, this, &RemoteTaskRunner::onCommandOutput);
    const QMetaObject::Connection finished = connect(m_client, &SshClient::executeShellCommandFinished, this,
                                                     &RemoteTaskRunner::onRemoteCommandFinished);
    QString collected;
    const int exitCode = m_client->executeShellCommand(command, collected);
    disconnect(outputs);
    disconnect(finished);
    if (output)
        *output = collected;
    if (exitCode == 0)
        return true;
    Log4CxxPrintWrapper::print(m_logger, Level::getWarn(), "remote command failed (exit code: %d)", exitCode);
    Log4CxxPrintWrapper::print(m_logger, Level::getTrace(), "    output: %s", qPrintable(collected));
    Q_EMIT error(CommandFailed, failureText);
    cleanup();
    return false;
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
