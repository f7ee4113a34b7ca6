/*
 * Runs SSH sessions through libssh2 functions reached via an SshWrapper, for three jobs: running a
 * remote command, uploading a file by SCP and downloading one by SCP. The calls must come in
 * order. init() loads the library. connectToHost() makes the TCP connection, does the handshake,
 * checks the host key against a HostKeyStore and logs in by password. Then any number of
 * operations follow, each opening and freeing its own channel. cleanup() tears everything down and
 * unloads the library. m_state tracks these steps, and every failure stores an error code and text
 * and emits error(). abort() interrupts a blocked step by setting m_aborted and shutting the
 * socket down under m_socketMutex.
 */
#include "ssh/SshClientImpl.h"

#include "configlet/ssh/HostKeyStore.h"
#include "ssh/SshWrapper.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

// Each constructor reads these once: 30000 ms bounds each protocol step, and 600000 ms (ten
// minutes) bounds how long a running command may stay silent.
QAtomicInt defaultOperationTimeoutMs(30000);
QAtomicInt defaultCommandIdleTimeoutMs(600000);

// Linux signal numbers by the names OpenSSH reports.
const struct {
    // Compared with the name the server reports, which has no "SIG" prefix.
    const char* name;
    int number;
} signalTable[] = {{"HUP", 1},   {"INT", 2},   {"QUIT", 3},  {"ILL", 4},   {"TRAP", 5},
                   {"ABRT", 6},  {"BUS", 7},   {"FPE", 8},   {"KILL", 9},  {"USR1", 10},
                   {"SEGV", 11}, {"USR2", 12}, {"PIPE", 13}, {"ALRM", 14}, {"TERM", 15}};

// hash must point to a 32-byte SHA-256 digest. It becomes "SHA256:" plus unpadded Base64, 43
// characters after the prefix, which is the form HostKeyStore::parseLine accepts.
QString fingerprintOf(const char* hash) {
    const QByteArray digest(hash, 32);
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(digest.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

} // namespace

SshClientImpl::SshClientImpl(QObject* parent)
    : QObject(parent)
    , m_operationTimeoutMs(defaultOperationTimeoutMs.loadRelaxed())
    , m_commandIdleTimeoutMs(defaultCommandIdleTimeoutMs.loadRelaxed()) {
    // Registered under both spellings so queued connections can carry State whichever name a
    // signal signature uses.
    qRegisterMetaType<State>("State");
    qRegisterMetaType<State>("SshClientImpl::State");
}

// Runs cleanup so the session, socket and library are released together with the object.
SshClientImpl::~SshClientImpl() {
    cleanup();
}

const log4cxx::LoggerPtr& SshClientImpl::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Configlet.SshClientImpl");
    return logger;
}

// The atomics make this callable from any thread; only objects constructed afterwards pick up the
// values.
void SshClientImpl::setDefaultTimeouts(int operationMs, int commandIdleMs) {
    defaultOperationTimeoutMs.storeRelaxed(operationMs);
    defaultCommandIdleTimeoutMs.storeRelaxed(commandIdleMs);
}

// Both take effect at the next connectToHost. A null store or empty identity falls back to the
// shared default store and an "ip:" identity.
void SshClientImpl::setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity) {
    m_hostKeyStore = store;
    m_hostKeyIdentity = identity;
}

// Emits stateChanged only on a real change, so setting the current state again is silent.
void SshClientImpl::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

// The code and text stay readable through error() and errorString() until the next setError.
void SshClientImpl::setError(Error code, const QString& text) {
    m_error = code;
    m_errorString = text;
    Q_EMIT error(int(code), text);
}

// An abort wins over everything. A libssh2 timeout comes next and is reported with the operation
// timeout in seconds, so 30000 ms shows as "30". Anything else gets the caller's text.
QString SshClientImpl::stepFailure(int code, const char* step, const QString& otherwise) const {
    if (m_aborted.loadRelaxed())
        return QStringLiteral("connection aborted");
    if (code == LIBSSH2_ERROR_TIMEOUT)
        return QStringLiteral("no answer from the unit within %1 s during %2")
            .arg(QString::number(m_operationTimeoutMs / 1000.0), QLatin1String(step));
    return otherwise;
}

QString SshClientImpl::channelOpenFailure(const char* step) const {
    char* message = nullptr;
    int length = 0;
    // Reads the session's last error for the message; freeing the channel or session is left to
    // the caller.
    const int code = m_wrapper->libssh2_session_last_error(m_session, &message, &length, 0);
    const QString text =
        stepFailure(code, step,
                    QStringLiteral("could not open channel for session: (%1) %2")
                        .arg(QString::number(code), QString::fromLocal8Bit(message, length)));
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "%s", qPrintable(text));
    return text;
}

// A client at STATE_INITIALIZED or later returns true without reloading; otherwise the wrapper is
// created with this object as parent and the library is loaded and acquired.
bool SshClientImpl::init() {
    if (m_state >= STATE_INITIALIZED)
        return true;
    setState(STATE_INITIALIZING);
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "loading library");
    m_wrapper = new SshWrapper(this);
    if (!m_wrapper->load()) {
        m_wrapper->deleteLater();
        m_wrapper = nullptr;
        setState(STATE_UNINITIALIZED);
        setError(LIBRARY_INIT_ERROR, QStringLiteral("could not load ssh library"));
        return false;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "initializing library");
    const int result = m_wrapper->acquireLibrary();
    if (result != 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "cannot initialize ssh wrapper");
        setState(STATE_UNINITIALIZED);
        setError(LIBRARY_INIT_ERROR, QStringLiteral("could not initialize ssh library (%1)").arg(result));
        return false;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "initializing socket");
    setState(STATE_INITIALIZED);
    return true;
}

// Opens a non-blocking IPv4 TCP connection to sshPort and waits up to tcpConnectTimeoutMs for it;
// IPv6 addresses are refused. On failure, reason holds the text and the socket is closed.
bool SshClientImpl::connectSocket(const QHostAddress& address, QString& reason) {
    bool ok = false;
    const quint32 ipv4 = address.toIPv4Address(&ok);
    if (!ok) {
        reason = QStringLiteral("not an IPv4 address");
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    {
        // Published under the mutex before connect, so abort() can shut the socket down while poll
        // waits.
        QMutexLocker locker(&m_socketMutex);
        m_socket = fd;
    }
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(sshPort);
    remote.sin_addr.s_addr = htonl(ipv4);
    // A non-blocking connect normally returns EINPROGRESS; any other error fails at once.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0 &&
        errno != EINPROGRESS) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        closeSocket();
        return false;
    }
    pollfd wait{fd, POLLOUT, 0};
    const int ready = ::poll(&wait, 1, tcpConnectTimeoutMs);
    int socketError = 0;
    socklen_t length = sizeof socketError;
    // poll only reports that the socket became writable; SO_ERROR tells whether the connect itself
    // succeeded or was refused.
    if (ready == 1)
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
    if (ready != 1 || socketError != 0 || m_aborted.loadRelaxed()) {
        // The reason is chosen in order: abort first, then poll timing out (for a 5000 ms limit,
        // "no connection within 5 s", with integer division dropping fractions), then the socket
        // error, or errno when poll itself failed.
        reason = m_aborted.loadRelaxed() ? QStringLiteral("connection aborted")
                 : ready == 0 ? QStringLiteral("no connection within %1 s").arg(tcpConnectTimeoutMs / 1000)
                              : QString::fromLocal8Bit(std::strerror(socketError ? socketError : errno));
        closeSocket();
        return false;
    }
    return true;
}

// Done under the mutex so closing cannot race abort() shutting the same descriptor down.
void SshClientImpl::closeSocket() {
    QMutexLocker locker(&m_socketMutex);
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

// The flag is set first so a step that fails because of the shutdown reports "connection aborted".
// shutdown wakes blocked reads and writes, while the descriptor stays open until closeSocket().
void SshClientImpl::abort() {
    m_aborted.storeRelaxed(1);
    QMutexLocker locker(&m_socketMutex);
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

// True only with both a session and an open socket, so a failed or cleaned-up connection reads as
// disconnected.
bool SshClientImpl::isConnected() const {
    QMutexLocker locker(&m_socketMutex);
    return m_session && m_socket >= 0;
}

// Any previous session and socket are torn down first. A socket or session-creation failure
// returns to STATE_INITIALIZED with the library still loaded. Failures from the handshake on run
// cleanup(), so init() is needed before retrying. Success ends at STATE_AUTHENTICATED and emits
// connected().
bool SshClientImpl::connectToHost(const QHostAddress& address, const QString& user, const QString& password) {
    if (m_state < STATE_INITIALIZED || !m_wrapper) {
        setError(MISSING_CONNECTION_ERROR, QStringLiteral("the ssh client is not initialized"));
        return false;
    }
    if (m_session || m_socket >= 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "closing the previous session before connecting");
        disconnectFromHost();
    }
    // Clears any earlier abort, so only an abort issued during this attempt stops it.
    m_aborted.storeRelaxed(0);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: establishing tcp socket connection");
    Q_EMIT connecting();
    setState(STATE_CONNECTING);
    QString reason;
    if (!connectSocket(address, reason)) {
        const QString text =
            QStringLiteral("unable to connect socket to %1 (reason: %2)").arg(address.toString(), reason);
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "%s", qPrintable(text));
        setState(STATE_INITIALIZED);
        setError(FOO_SOCKET_ERROR, text);
        return false;
    }
    setState(STATE_CONNECTED);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: creating session");
    setState(STATE_OPENING_SESSION);
    m_session = m_wrapper->libssh2_session_init_ex(nullptr, nullptr, nullptr, nullptr);
    if (!m_session) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "cannot initialize session");
        closeSocket();
        setState(STATE_INITIALIZED);
        setError(SESSION_ERROR, QStringLiteral("could not initialize session"));
        return false;
    }
    // Each blocking libssh2 call gets at most the operation timeout; executeShellCommand raises it
    // while reading output.
    m_wrapper->libssh2_session_set_timeout(m_session, long(m_operationTimeoutMs));
    m_wrapper->libssh2_trace(m_session, 512);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: session handshake");
    const int handshake = m_wrapper->libssh2_session_handshake(m_session, m_socket);
    if (handshake != 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "Failure establishing SSH session: %d",
                                   handshake);
        const QString text =
            stepFailure(handshake, "the session handshake",
                        QStringLiteral("session handshake was not successful (%1)").arg(handshake));
        cleanup();
        setError(SESSION_ERROR, text);
        return false;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: fingerprinting");
    // checkHostKey and authenticate clean up and set the error themselves on failure.
    if (!checkHostKey(address))
        return false;
    setState(STATE_SESSION_OPENED);
    if (!authenticate(user, password))
        return false;
    setState(STATE_AUTHENTICATED);
    Q_EMIT connected();
    return true;
}

// Compares the server's SHA-256 key fingerprint with the store, which defaults to the shared
// store, under an identity that defaults to "ip:<address>". Only Verified and FirstContact let the
// connection continue.
bool SshClientImpl::checkHostKey(const QHostAddress& address) {
    const char* hash = m_wrapper->libssh2_hostkey_hash(m_session, LIBSSH2_HOSTKEY_HASH_SHA256);
    // libssh2_session_methods may be absent from the wrapper; the algorithm is then passed empty
    // and the store writes "unknown".
    const char* algorithm = m_wrapper->libssh2_session_methods
                                ? m_wrapper->libssh2_session_methods(m_session, LIBSSH2_METHOD_HOSTKEY)
                                : nullptr;
    const QSharedPointer<HostKeyStore> store = m_hostKeyStore ? m_hostKeyStore : HostKeyStore::defaultStore();
    const QString identity =
        m_hostKeyIdentity.isEmpty() ? HostKeyStore::ipIdentity(address.toString()) : m_hostKeyIdentity;
    if (!hash) {
        cleanup();
        setError(HOST_KEY_ERROR, QStringLiteral("the host key of %1 cannot be read").arg(identity));
        return false;
    }
    const QString offered = fingerprintOf(hash);
    const HostKeyStore::CheckResult result =
        store->check(identity, algorithm ? QString::fromLatin1(algorithm) : QString(), offered);
    switch (result.verdict) {
    case HostKeyStore::Verdict::Verified:
    case HostKeyStore::Verdict::FirstContact:
        return true;
    // The session is torn down before hostKeyMismatch is emitted, so a slot that accepts the new
    // key must run init() and connect again to use it.
    case HostKeyStore::Verdict::Changed: {
        const QString text =
            QStringLiteral("host key of %1 has changed (known %2, offered %3) - if the unit was "
                           "replaced or re-installed, accept the new key or remove its line from %4")
                .arg(identity, result.knownFingerprint, offered, store->path());
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "%s", qPrintable(text));
        cleanup();
        Q_EMIT hostKeyMismatch(identity, result.knownFingerprint, offered);
        setError(HOST_KEY_ERROR, text);
        return false;
    }
    // An unreadable store refuses the connection with the store's own error text instead of
    // skipping the check.
    case HostKeyStore::Verdict::Unreadable:
        break;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "%s", qPrintable(result.errorString));
    cleanup();
    setError(HOST_KEY_ERROR, result.errorString);
    return false;
}

// Logs in by password only: the server must list "password" among its methods, and the credentials
// are sent as Latin-1. Any failure cleans up the whole client.
bool SshClientImpl::authenticate(const QString& user, const QString& password) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: authentication");
    setState(STATE_AUTHENTICATING);
    const QByteArray userBytes = user.toLatin1();
    const char* methods =
        m_wrapper->libssh2_userauth_list(m_session, userBytes.constData(), unsigned(userBytes.size()));
    // libssh2_userauth_list returns no list both when the "none" request already succeeded and on
    // error; userauth_authenticated tells the two apart.
    if (!methods || *methods == '\0') {
        // Nothing offered: either the server let the user in without a password, or it offers nothing.
        if (m_wrapper->libssh2_userauth_authenticated(m_session) == 1)
            return true;
        const int code = m_wrapper->libssh2_session_last_errno(m_session);
        const QString text =
            stepFailure(code, "authentication", QStringLiteral("authentication methods are not supported"));
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "Authentication methods not supported (%s).", "");
        cleanup();
        setError(AUTHENTICATION_ERROR, text);
        return false;
    }
    // Matched as a whole word in the comma-separated list: "publickey,password" passes,
    // "publickey,keyboard-interactive" does not.
    static const QRegularExpression passwordMethod(QStringLiteral("\\bpassword\\b"));
    if (!passwordMethod.match(QString::fromLatin1(methods)).hasMatch()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "Authentication methods not supported (%s).", methods);
        cleanup();
        setError(AUTHENTICATION_ERROR, QStringLiteral("authentication methods are not supported"));
        return false;
    }
    const QByteArray passwordBytes = password.toLatin1();
    const int result = m_wrapper->libssh2_userauth_password_ex(
        m_session, userBytes.constData(), unsigned(userBytes.size()), passwordBytes.constData(),
        unsigned(passwordBytes.size()), nullptr);
    if (result != 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "Authentication by password failed.");
        const QString text =
            stepFailure(result, "authentication", QStringLiteral("authentication by password failed"));
        cleanup();
        setError(AUTHENTICATION_ERROR, text);
        return false;
    }
    return true;
}

// Does nothing once the channel is freed, so error paths may call it before cleanup() without
// freeing twice.
void SshClientImpl::freeChannel() {
    if (m_channel) {
        m_wrapper->libssh2_channel_free(m_channel);
        m_channel = nullptr;
    }
}

// Gives the shell-style code for a process killed by a signal: "TERM" gives 128 + 15 = 143, and a
// name not in the table gives 255.
int SshClientImpl::exitCodeOfSignal(const QByteArray& signalName) {
    for (const auto& row : signalTable) {
        if (signalName == row.name)
            return 128 + row.number;
    }
    return 255;
}

// Runs command on a fresh channel of the connected session and returns its exit code. -1 means the
// channel could not be opened or started, in which case the whole client is cleaned up, or that
// reading failed, in which case only the channel is freed. output is appended to, never cleared,
// and gets at most maxCollectedOutput bytes from the end of the output.
int SshClientImpl::executeShellCommand(const QString& command, QString& output) {
    if (!isConnected()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "before executing a command, a connection needs to be established");
        setError(MISSING_CONNECTION_ERROR, QStringLiteral("connection has not been established"));
        return -1;
    }
    Q_EMIT executeShellCommandStarted();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: open channel");
    setState(STATE_OPENING_CHANNEL);
    m_channel = m_wrapper->libssh2_channel_open_ex(m_session, "session", sizeof("session") - 1, 0x200000,
                                                   0x8000, nullptr, 0);
    if (!m_channel) {
        const QString text = channelOpenFailure("opening a channel");
        cleanup();
        setError(CHANNEL_ERROR, text);
        return -1;
    }
    setState(STATE_CHANNEL_OPENED);
    // Merging extended data lets the one read loop on stream 0 collect stderr too, interleaved as
    // the server sends it.
    m_wrapper->libssh2_channel_handle_extended_data2(m_channel, LIBSSH2_CHANNEL_EXTENDED_DATA_MERGE);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                               "step: send command (request shell on channel)");
    setState(STATE_RUNNING_COMMAND);
    const QByteArray commandBytes = command.toLatin1();
    const int started = m_wrapper->libssh2_channel_process_startup(
        m_channel, "exec", sizeof("exec") - 1, commandBytes.constData(), unsigned(commandBytes.size()));
    if (started != 0) {
        const QString text =
            stepFailure(started, "starting the command",
                        QStringLiteral("could not startup channel process (%1)").arg(started));
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "%s", qPrintable(text));
        freeChannel();
        cleanup();
        setError(CHANNEL_ERROR, text);
        return -1;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: read output");
    // A command may stay silent much longer than one step may take.
    m_wrapper->libssh2_session_set_timeout(m_session, long(m_commandIdleTimeoutMs));
    // Holds the tail of the output. With a limit of 1000, reaching 2001 bytes drops the first 1001
    // and leaves 1000; the trim after the loop brings any remainder down to the limit as well.
    QByteArray collected;
    qint64 bytesRead = 0;
    qint64 dropped = 0;
    bool readFailed = false;
    char buffer[commandReadBufferSize];
    for (;;) {
        const ssize_t n = m_wrapper->libssh2_channel_read_ex(m_channel, 0, buffer, sizeof buffer);
        if (n > 0) {
            collected.append(buffer, qsizetype(n));
            // Trimmed once it holds twice the limit: each byte moves at most once.
            if (collected.size() > 2 * maxCollectedOutput) {
                dropped += collected.size() - maxCollectedOutput;
                collected.remove(0, collected.size() - maxCollectedOutput);
            }
            bytesRead += n;
            Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "%d bytes read", int(n));
            // Each chunk is emitted whole, including bytes later trimmed from the returned output.
            Q_EMIT outputReceived(QByteArray(buffer, qsizetype(n)));
            continue;
        }
        // 0 means the output has ended and stops the loop; EAGAIN retries the read.
        if (n == 0 || n == LIBSSH2_ERROR_EAGAIN) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "nothing read (code: %d)", int(n));
            Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "read iteration finished");
            if (n == LIBSSH2_ERROR_EAGAIN) {
                Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "next read iteration begins");
                continue;
            }
            break;
        }
        readFailed = true;
        // A timeout here means the command printed nothing for the idle timeout, unless an abort
        // caused it.
        if (n == LIBSSH2_ERROR_TIMEOUT && !m_aborted.loadRelaxed()) {
            setError(CHANNEL_ERROR, QStringLiteral("no output from the unit for %1 s - command abandoned")
                                        .arg(QString::number(m_commandIdleTimeoutMs / 1000.0)));
        } else {
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "could not read from ssh channel: %d",
                                       int(n));
            setError(CHANNEL_ERROR,
                     m_aborted.loadRelaxed()
                         ? QStringLiteral("connection aborted")
                         : QStringLiteral("could not read from shh channel (code: %1)").arg(int(n)));
        }
        break;
    }
    // Restored on every path so later steps use the operation timeout again.
    m_wrapper->libssh2_session_set_timeout(m_session, long(m_operationTimeoutMs));
    // After a read failure the session stays open and output is left unchanged.
    if (readFailed) {
        freeChannel();
        setState(STATE_CHANNEL_CLOSED);
        return -1;
    }
    setState(STATE_COMMAND_FINISHED);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: close channel");
    setState(STATE_CLOSING_CHANNEL);
    // Stays 127 when the channel cannot be closed cleanly.
    int exitCode = 127;
    const int closed = m_wrapper->libssh2_channel_close(m_channel);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: get exit code");
    if (closed != 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "Got signal from process: %s", "none");
    } else {
        // Exit status and signal are only valid once the remote side has closed the channel.
        m_wrapper->libssh2_channel_wait_closed(m_channel);
        exitCode = m_wrapper->libssh2_channel_get_exit_status(m_channel);
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "Exit code from called function is: %d",
                                   exitCode);
        char* signalName = nullptr;
        size_t signalLength = 0;
        m_wrapper->libssh2_channel_get_exit_signal(m_channel, &signalName, &signalLength, nullptr, nullptr,
                                                   nullptr, nullptr);
        if (signalName) {
            const QByteArray name(signalName, qsizetype(signalLength));
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "Got signal from process: %s",
                                       name.constData());
            // A signal overrides the exit status. The name buffer comes from libssh2's default
            // allocator, since the session was created without custom ones, so free() releases it.
            exitCode = exitCodeOfSignal(name);
            ::free(signalName);
        } else {
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "Exit: %d bytecount %d", exitCode,
                                       int(bytesRead));
        }
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: cleanup channel");
    freeChannel();
    setState(STATE_CHANNEL_CLOSED);
    if (collected.size() > maxCollectedOutput) {
        dropped += collected.size() - maxCollectedOutput;
        collected.remove(0, collected.size() - maxCollectedOutput);
    }
    // The note goes before the kept tail, e.g. "[1001 bytes of earlier output dropped]".
    if (dropped > 0)
        output.append(QStringLiteral("[%1 bytes of earlier output dropped]\n").arg(dropped));
    output.append(QString::fromUtf8(collected));
    Q_EMIT executeShellCommandFinished(exitCode, output);
    return exitCode;
}

// Uploads localPath by SCP with the given mode and returns false on any failure; the session stays
// open either way.
bool SshClientImpl::sendFileToHost(const QString& localPath, const QString& remotePath, int mode) {
    if (!isConnected()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "before sending a file to host, a connection needs to be established");
        setError(MISSING_CONNECTION_ERROR, QStringLiteral("connection has not been established"));
        return false;
    }
    Q_EMIT sendFileToHostStarted();
    // The file first: an unreadable one must not announce size 0, which empties the remote file.
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "Can not open file to transfer %s",
                                   qPrintable(localPath));
        setError(FILE_TRANSFER_ERROR, QStringLiteral("Can not open file to transfer %1").arg(localPath));
        return false;
    }
    const qint64 size = file.size();
    const QByteArray remote = remotePath.toLatin1();
    // SCP announces the size first, so exactly size bytes must follow on the channel.
    m_channel = m_wrapper->libssh2_scp_send_ex(m_session, remote.constData(), mode, size_t(size), 0, 0);
    if (!m_channel) {
        const QString text = channelOpenFailure("sending a file");
        setError(CHANNEL_ERROR, text);
        return false;
    }
    Q_EMIT transferStarted();
    bool failed = false;
    qint64 written = 0;
    // One buffer for the whole file.
    QByteArray chunk(qsizetype(qMin(uploadChunkSize, size)), Qt::Uninitialized);
    // A file of size 0 gives an empty buffer and skips the loop, which sends an empty file.
    while (written < size && !failed) {
        const qint64 length = file.read(chunk.data(), qMin(qint64(chunk.size()), size - written));
        // A read returning nothing before size bytes are sent means the file shrank or failed, and
        // the announced size can no longer be met.
        if (length <= 0) {
            setError(FILE_TRANSFER_ERROR, QStringLiteral("file changed while it was sent"));
            failed = true;
            break;
        }
        qsizetype offset = 0;
        // libssh2_channel_write_ex may take fewer bytes than offered, so the rest of the chunk
        // goes in further calls.
        while (offset < length) {
            const ssize_t n = m_wrapper->libssh2_channel_write_ex(m_channel, 0, chunk.constData() + offset,
                                                                  size_t(length - offset));
            if (n < 0) {
                Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "Error writing file to channel %d",
                                           int(n));
                setError(FILE_TRANSFER_ERROR,
                         stepFailure(int(n), "sending a file",
                                     QStringLiteral("error while sending file content: %1").arg(int(n))));
                failed = true;
                break;
            }
            offset += n;
            written += n;
            Q_EMIT transferProgressed(int(n), int(written), int(size));
        }
    }
    Q_EMIT transferFinished();
    if (!failed) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: send eof to channel");
        // The EOF tells the remote side the data is complete. Waiting for its EOF and then its
        // close lets the transfer finish before the channel is freed, and only the close result
        // decides success.
        m_wrapper->libssh2_channel_send_eof(m_channel);
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: wait for remote to reply to eof");
        m_wrapper->libssh2_channel_wait_eof(m_channel);
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "step: wait for remote to close the channel");
        const int closed = m_wrapper->libssh2_channel_wait_closed(m_channel);
        if (closed != 0) {
            setError(FILE_TRANSFER_ERROR,
                     stepFailure(closed, "closing the channel",
                                 QStringLiteral("error while sending file content: %1").arg(closed)));
            failed = true;
        }
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: cleanup channel");
    freeChannel();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: cleanup session and connection");
    Q_EMIT sendFileToHostFinished();
    return !failed;
}

// Downloads remotePath by SCP into localPath, taking the size from the stat that libssh2_scp_recv
// fills in; the session stays open either way.
bool SshClientImpl::receiveFileFromHost(const QString& remotePath, const QString& localPath) {
    if (!isConnected()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "before receiving a file from host, a connection needs to be established");
        setError(MISSING_CONNECTION_ERROR, QStringLiteral("connection has not been established"));
        return false;
    }
    Q_EMIT receiveFileFromHostStarted();
    const QByteArray remote = remotePath.toLatin1();
    struct stat info {};
    m_channel = m_wrapper->libssh2_scp_recv(m_session, remote.constData(), &info);
    if (!m_channel) {
        const QString text = channelOpenFailure("receiving a file");
        setError(CHANNEL_ERROR, text);
        return false;
    }
    // Written beside the destination and put in its place only when complete: a broken download leaves
    // an older file as it was.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        freeChannel();
        setError(
            FILE_TRANSFER_ERROR,
            QStringLiteral("could not create backup file at \"%1\" => check access rights!").arg(localPath));
        return false;
    }
    Q_EMIT transferStarted();
    const qint64 size = qint64(info.st_size);
    qint64 received = 0;
    bool failed = false;
    char buffer[downloadReadBufferSize];
    // Reads exactly the announced size and never asks for more than remains.
    while (received < size) {
        const ssize_t n = m_wrapper->libssh2_channel_read_ex(
            m_channel, 0, buffer, size_t(qMin<qint64>(downloadReadBufferSize, size - received)));
        // 0 before the size is reached means the stream ended early, which is treated like an
        // error.
        if (n <= 0) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "Error reading file from channel %d",
                                       int(n));
            setError(FILE_TRANSFER_ERROR,
                     stepFailure(int(n), "receiving a file",
                                 QStringLiteral("error while receiving file content: %1").arg(int(n))));
            failed = true;
            break;
        }
        if (file.write(buffer, qint64(n)) != qint64(n)) {
            setError(FILE_TRANSFER_ERROR,
                     QStringLiteral("could not write \"%1\": %2").arg(localPath, file.errorString()));
            failed = true;
            break;
        }
        received += n;
        Q_EMIT transferProgressed(int(n), int(received), int(size));
    }
    // A failed download discards the temporary file; commit() renames it over localPath only when
    // every byte arrived.
    if (failed)
        file.cancelWriting();
    else if (!file.commit()) {
        setError(FILE_TRANSFER_ERROR,
                 QStringLiteral("could not write \"%1\": %2").arg(localPath, file.errorString()));
        failed = true;
    }
    Q_EMIT transferFinished();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: cleanup channel");
    freeChannel();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "step: cleanup session and connection");
    Q_EMIT receiveFileFromHostFinished();
    return !failed;
}

// Frees channel, session and socket in that order, each only if present, and emits disconnected()
// even when nothing was open; m_state is left as it is.
void SshClientImpl::disconnectFromHost() {
    freeChannel();
    if (m_session) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "closing session");
        m_wrapper->libssh2_session_disconnect_ex(m_session, 0, "Normal shutdown", "");
        m_wrapper->libssh2_session_free(m_session);
        m_session = nullptr;
    }
    if (m_socket >= 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "closing socket");
        closeSocket();
    }
    Q_EMIT disconnected();
}

// Returns to STATE_UNINITIALIZED by disconnecting, releasing the library and deleting the wrapper.
// Below STATE_INITIALIZED it does nothing, so a second call, such as the destructor's after an
// explicit cleanup, has no effect.
void SshClientImpl::cleanup() {
    if (m_state < STATE_INITIALIZED)
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "cleanup session and connection");
    if (m_session || m_socket >= 0)
        disconnectFromHost();
    m_wrapper->releaseLibrary();
    delete m_wrapper;
    m_wrapper = nullptr;
    setState(STATE_UNINITIALIZED);
}

} // namespace quorix::Configlet
