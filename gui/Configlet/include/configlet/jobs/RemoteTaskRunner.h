#ifndef CONFIGLET_JOBS_REMOTETASKRUNNER_H
#define CONFIGLET_JOBS_REMOTETASKRUNNER_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/CommandLineProgressParser.h"

#include <log4cxx/logger.h>

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace quorix::Configlet {

class HostKeyStore;
class SshClient;

// The common base of the long jobs on a unit: one SSH connection as the unit's root user, the shared
// actions (connect, run a command with its progress, disconnect), SSH errors turned into job errors, and
// finished commands logged. Used by one thread.
class CONFIGLET_EXPORT RemoteTaskRunner : public QObject {
    Q_OBJECT

public:
    // Job errors: an SSH error while connecting is ConnectErrorBase + the client's code.
    static constexpr int ConnectErrorBase = 0x1000;
    static constexpr int ConnectFailed = 0x1001;
    static constexpr int TransferFailed = 0x2001;
    static constexpr int CommandFailed = 0x3001;

    explicit RemoteTaskRunner(QObject* parent = nullptr);
    ~RemoteTaskRunner() override;

    // The unit's identity for the host key check; by default the shared store under the unit's address.
    void setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity);
    // The job's logger; without one the runner logs to its own.
    void setLogger(const log4cxx::LoggerPtr& logger);

Q_SIGNALS:
    void error(int error, const QString& errorString);
    void outputReceived(const QByteArray& buffer);
    void lineReceived(const QString& line);
    void commandProgressed(int currentStep, int totalSteps, const QString& description);
    void transferProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void hostKeyMismatch(const QString& identity, const QString& knownFingerprint,
                         const QString& offeredFingerprint);

protected:
    bool init();
    bool runActionInit();
    bool runActionConnectToHost(const QString& ipAddress);
    bool runActionDisconnectFromHost();
    bool runActionCleanup();
    bool cleanup();
    // Runs a command with its output passed on as lines and step progress. A non-zero exit code fails
    // it: CommandFailed with failureText, and the client is gone.
    bool runRemoteCommand(const QString& command, const QString& failureText, QString* output = nullptr);

    SshClient* client() const { return m_client; }
    CommandLineProgressParser& parser() { return m_parser; }
    const log4cxx::LoggerPtr& logger() const { return m_logger; }

protected Q_SLOTS:
    void onRemoteCommandFinished(int exitCode, const QString& output);
    void onError(int error, const QString& errorString);
    void onConnecting();

private Q_SLOTS:
    void onCommandOutput(const QByteArray& output);
    void onLineParsed(const QString& line);
    void onStepProgressParsed(int currentStep, int totalSteps, const QString& description);

private:
    bool hasClient(const char* action) const;

    SshClient* m_client = nullptr;
    CommandLineProgressParser m_parser;
    log4cxx::LoggerPtr m_logger;
    QSharedPointer<HostKeyStore> m_hostKeyStore;
    QString m_hostKeyIdentity;
};

} // namespace quorix::Configlet

#endif
