/*
 * Forwards each call to a privately owned SshClientImpl and re-emits the impl's signals as its
 * own. There are two styles of call. The plain ones act on a connection the caller set up with
 * init() and connectToHost(). The overloads taking an address, user and password each run a whole
 * connect, operate and clean-up cycle. After such a one-shot call the impl is cleaned up, so any
 * connection the caller opened before is gone and init() is needed again.
 */
#include "configlet/ssh/SshClient.h"

#include "ssh/SshClientImpl.h"

#include "logtap/Log4CxxPrintWrapper.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

const log4cxx::LoggerPtr& logger() {
    static const log4cxx::LoggerPtr instance = log4cxx::Logger::getLogger("quorix.Configlet.SshClient");
    return instance;
}

// An all-in-one operation: connects, runs the operation and shuts the client down fully; failed when the
// connection cannot be made.
template <class Result, class Operation>
Result withConnection(SshClientImpl& impl, const QHostAddress& address, const QString& user,
                      const QString& password, const char* connectFailure, Result failed,
                      Operation operation) {
    // init() returns true at once when already initialized, and it sets the impl's error itself on
    // failure, so nothing more is logged here.
    if (!impl.init())
        return failed;
    // connectToHost already cleans up on most of its failures; this call covers the rest and does
    // nothing once the impl is uninitialized.
    if (!impl.connectToHost(address, user, password)) {
        Log4CxxPrintWrapper::print(logger(), Level::getWarn(), "%s", connectFailure);
        impl.cleanup();
        return failed;
    }
    // The result is taken first; cleanup then drops the session and unloads the library, whether
    // the operation succeeded or not.
    const Result result = operation();
    impl.cleanup();
    return result;
}

} // namespace

// m_impl has no parent, so this object owns it and the destructor deletes it, which runs the
// impl's cleanup.
SshClient::SshClient(QObject* parent)
    : QObject(parent)
    , m_impl(new SshClientImpl) {
    // qOverload selects the (int, QString) signal, because error also names the int getter.
    connect(m_impl, qOverload<int, const QString&>(&SshClientImpl::error), this,
            qOverload<int, const QString&>(&SshClient::error));
    connect(m_impl, &SshClientImpl::connecting, this, &SshClient::connecting);
    connect(m_impl, &SshClientImpl::connected, this, &SshClient::connected);
    connect(m_impl, &SshClientImpl::disconnected, this, &SshClient::disconnected);
    connect(m_impl, &SshClientImpl::outputReceived, this, &SshClient::outputReceived);
    connect(m_impl, &SshClientImpl::executeShellCommandFinished, this,
            &SshClient::executeShellCommandFinished);
    connect(m_impl, &SshClientImpl::sendFileToHostStarted, this, &SshClient::sendFileToHostStarted);
    connect(m_impl, &SshClientImpl::transferStarted, this, &SshClient::transferStarted);
    connect(m_impl, &SshClientImpl::transferProgressed, this, &SshClient::transferProgressed);
    connect(m_impl, &SshClientImpl::transferFinished, this, &SshClient::transferFinished);
    connect(m_impl, &SshClientImpl::sendFileToHostFinished, this, &SshClient::sendFileToHostFinished);
    connect(m_impl, &SshClientImpl::hostKeyMismatch, this, &SshClient::hostKeyMismatch);
}

SshClient::~SshClient() {
    delete m_impl;
}

// Only SshClientImpl objects created after this call use the new values; existing clients keep the
// timeouts they were built with.
void SshClient::setDefaultTimeouts(int operationMs, int commandIdleMs) {
    SshClientImpl::setDefaultTimeouts(operationMs, commandIdleMs);
}

void SshClient::setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity) {
    m_impl->setHostKeyCheck(store, identity);
}

bool SshClient::init() {
    return m_impl->init();
}

void SshClient::cleanup() {
    m_impl->cleanup();
}

bool SshClient::connectToHost(const QHostAddress& address, const QString& user, const QString& password) {
    return m_impl->connectToHost(address, user, password);
}

void SshClient::disconnectFromHost() {
    m_impl->disconnectFromHost();
}

bool SshClient::isConnected() const {
    return m_impl->isConnected();
}

int SshClient::executeShellCommand(const QString& command, QString& output) {
    return m_impl->executeShellCommand(command, output);
}

int SshClient::executeShellCommand(const QHostAddress& address, const QString& user, const QString& password,
                                   const QString& command, QString& output) {
    // -1 marks a failed connection, which is also what the impl returns when the command cannot
    // run; errorString() tells the cases apart.
    return withConnection(*m_impl, address, user, password,
                          "could not connect to host before running the shell command", -1,
                          [&] { return m_impl->executeShellCommand(command, output); });
}

bool SshClient::sendFileToHost(const QString& localPath, const QString& remotePath, int mode) {
    return m_impl->sendFileToHost(localPath, remotePath, mode);
}

bool SshClient::sendFileToHost(const QHostAddress& address, const QString& user, const QString& password,
                               const QString& localPath, const QString& remotePath, int mode) {
    return withConnection(*m_impl, address, user, password, "could not connect to host before uploading file",
                          false, [&] { return m_impl->sendFileToHost(localPath, remotePath, mode); });
}

bool SshClient::receiveFileFromHost(const QString& remotePath, const QString& localPath) {
    return m_impl->receiveFileFromHost(remotePath, localPath);
}

bool SshClient::receiveFileFromHost(const QHostAddress& address, const QString& user, const QString& password,
                                    const QString& remotePath, const QString& localPath) {
    return withConnection(*m_impl, address, user, password,
                          "could not connect to host before downloading file", false,
                          [&] { return m_impl->receiveFileFromHost(remotePath, localPath); });
}

void SshClient::abort() {
    m_impl->abort();
}

// The last code set by the impl, kept until another error replaces it.
int SshClient::error() const {
    return int(m_impl->error());
}

QString SshClient::errorString() const {
    return m_impl->errorString();
}

} // namespace quorix::Configlet
