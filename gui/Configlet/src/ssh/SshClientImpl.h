#ifndef CONFIGLET_SSH_SSHCLIENTIMPL_H
#define CONFIGLET_SSH_SSHCLIENTIMPL_H

#include "configlet/configlet_export.h"

#include <log4cxx/logger.h>

#include <QAtomicInt>
#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <libssh2.h>

namespace quorix::Configlet {

class HostKeyStore;
class SshWrapper;

// The steps of an SSH connection to a unit, each blocking within its time limit: TCP connection, session
// with the host key check, password authentication, commands, SCP upload and download. Used by one thread
// at a time; abort() may come from any thread.
class CONFIGLET_EXPORT SshClientImpl : public QObject {
    Q_OBJECT

public:
    enum State {
        STATE_UNINITIALIZED = 0,
        STATE_INITIALIZING,
        STATE_INITIALIZED,
        STATE_CONNECTING,
        STATE_CONNECTED,
        STATE_OPENING_SESSION,
        STATE_SESSION_OPENED,
        STATE_AUTHENTICATING,
        STATE_AUTHENTICATED,
        STATE_OPENING_CHANNEL,
        STATE_CHANNEL_OPENED,
        STATE_RUNNING_COMMAND,
        STATE_COMMAND_FINISHED,
        STATE_CLOSING_CHANNEL,
        STATE_CHANNEL_CLOSED,
        STATE_CLOSING_SESSION,
        STATE_SESSION_CLOSED,
        STATE_DISCONNECTING,
        STATE_DISCONNECTED = 18
    };
    Q_ENUM(State)

    enum Error {
        FOO_NO_ERROR = 0,
        LIBRARY_INIT_ERROR = 1,
        FOO_SOCKET_ERROR = 2,
        SESSION_ERROR = 3,
        AUTHENTICATION_ERROR = 4,
        MISSING_CONNECTION_ERROR = 5,
        CHANNEL_ERROR = 6,
        FILE_TRANSFER_ERROR = 7,
        HOST_KEY_ERROR = 8
    };
    Q_ENUM(Error)

    static constexpr quint16 sshPort = 22;
    static constexpr int tcpConnectTimeoutMs = 30000;
    static constexpr int commandReadBufferSize = 0x4000;
    static constexpr int downloadReadBufferSize = 1024;
    static constexpr qint64 uploadChunkSize = 256 * 1024;
    // The command output kept for the finished signal: the end of it.
    static constexpr qsizetype maxCollectedOutput = 1024 * 1024;

    explicit SshClientImpl(QObject* parent = nullptr);
    ~SshClientImpl() override;

    // For clients created afterwards: the limit of every libssh2 step, and how long a command may stay
    // silent.
    static void setDefaultTimeouts(int operationMs, int commandIdleMs);

    void setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity);

    bool init();
    void cleanup();
    bool connectToHost(const QHostAddress& address, const QString& user, const QString& password);
    void disconnectFromHost();
    bool isConnected() const;
    int executeShellCommand(const QString& command, QString& output);
    bool sendFileToHost(const QString& localPath, const QString& remotePath, int mode);
    bool receiveFileFromHost(const QString& remotePath, const QString& localPath);
    // Ends a blocked step at once, from any thread; the step fails with "connection aborted".
    void abort();

    State state() const { return m_state; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

Q_SIGNALS:
    void stateChanged(quorix::Configlet::SshClientImpl::State state);
    void error(int error, const QString& errorString);
    void connecting();
    void connected();
    void disconnected();
    void executeShellCommandStarted();
    void outputReceived(const QByteArray& output);
    void executeShellCommandFinished(int exitCode, const QString& output);
    void sendFileToHostStarted();
    void sendFileToHostFinished();
    void receiveFileFromHostStarted();
    void receiveFileFromHostFinished();
    void transferStarted();
    void transferProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void transferFinished();
    void hostKeyMismatch(const QString& identity, const QString& knownFingerprint,
                         const QString& offeredFingerprint);

private:
    void setState(State state);
    void setError(Error code, const QString& text);
    // The text of a failed libssh2 step: its time-out, an abort, or the given text.
    QString stepFailure(int code, const char* step, const QString& otherwise) const;
    // The session's reason why a channel did not open, logged as a warning.
    QString channelOpenFailure(const char* step) const;
    bool connectSocket(const QHostAddress& address, QString& reason);
    void closeSocket();
    bool checkHostKey(const QHostAddress& address);
    bool authenticate(const QString& user, const QString& password);
    void freeChannel();
    static int exitCodeOfSignal(const QByteArray& signalName);
    static const log4cxx::LoggerPtr& getLogger();

    State m_state = STATE_UNINITIALIZED;
    Error m_error = FOO_NO_ERROR;
    QString m_errorString;
    SshWrapper* m_wrapper = nullptr;
    LIBSSH2_SESSION* m_session = nullptr;
    LIBSSH2_CHANNEL* m_channel = nullptr;
    // Guards the descriptor against abort() from another thread.
    mutable QMutex m_socketMutex;
    int m_socket = -1;
    QAtomicInt m_aborted;
    int m_operationTimeoutMs;
    int m_commandIdleTimeoutMs;
    QSharedPointer<HostKeyStore> m_hostKeyStore;
    QString m_hostKeyIdentity;
};

} // namespace quorix::Configlet

#endif
