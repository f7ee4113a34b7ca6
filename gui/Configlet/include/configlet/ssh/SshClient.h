#ifndef CONFIGLET_SSH_SSHCLIENT_H
#define CONFIGLET_SSH_SSHCLIENT_H

#include "configlet/configlet_export.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace quorix::Configlet {

class HostKeyStore;
class SshClientImpl;

// SSH to a unit as one user: commands with their exit codes and output, SCP upload and download. Every
// call blocks within its time limit. libssh2 is loaded at run time; without it init() fails with error 1.
// The unit's host key is checked before the password is sent (see HostKeyStore).
class CONFIGLET_EXPORT SshClient : public QObject {
    Q_OBJECT

public:
    // The codes of error(); see SshClientImpl::Error.
    enum Error {
        NoError = 0,
        LibraryInitError = 1,
        SocketError = 2,
        SessionError = 3,
        AuthenticationError = 4,
        MissingConnectionError = 5,
        ChannelError = 6,
        FileTransferError = 7,
        HostKeyError = 8
    };
    Q_ENUM(Error)

    explicit SshClient(QObject* parent = nullptr);
    ~SshClient() override;

    // For clients created afterwards: the limit of every step, and how long a command may stay silent.
    static void setDefaultTimeouts(int operationMs, int commandIdleMs);

    // The store and the unit's identity ("mac:..." or "ip:...") to check the host key against; by default
    // the shared store under the unit's address.
    void setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity);

    bool init();
    void cleanup();
    bool connectToHost(const QHostAddress& address, const QString& user, const QString& password);
    void disconnectFromHost();
    bool isConnected() const;
    // The exit code (128 + the signal's number for a killed command), or -1 when the command could not run
    // or its output broke off.
    int executeShellCommand(const QString& command, QString& output);
    int executeShellCommand(const QHostAddress& address, const QString& user, const QString& password,
                            const QString& command, QString& output);
    bool sendFileToHost(const QString& localPath, const QString& remotePath, int mode);
    bool sendFileToHost(const QHostAddress& address, const QString& user, const QString& password,
                        const QString& localPath, const QString& remotePath, int mode);
    bool receiveFileFromHost(const QString& remotePath, const QString& localPath);
    bool receiveFileFromHost(const QHostAddress& address, const QString& user, const QString& password,
                             const QString& remotePath, const QString& localPath);
    // From any thread: the blocked call returns at once.
    void abort();

    int error() const;
    QString errorString() const;

Q_SIGNALS:
    void error(int error, const QString& errorString);
    void connecting();
    void connected();
    void disconnected();
    void executeShellCommandStarted();
    void outputReceived(const QByteArray& output);
    void executeShellCommandFinished(int exitCode, const QString& output);
    void sendFileToHostStarted();
    void sendFileToHostFinished();
    void transferStarted();
    void transferProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void transferFinished();
    void hostKeyMismatch(const QString& identity, const QString& knownFingerprint,
                         const QString& offeredFingerprint);

private:
    SshClientImpl* m_impl;
};

} // namespace quorix::Configlet

#endif
