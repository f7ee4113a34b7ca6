#ifndef CONFIGLET_JOBS_REMOTETASKRUNNER_H
#define CONFIGLET_JOBS_REMOTETASKRUNNER_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/CommandLineProgressParser.h"
#include "configlet/jobs/JobControl.h"

#include <log4cxx/logger.h>

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace quorix::Configlet {

class HostKeyStore;
class SshClient;

// The common base of the long jobs on a unit: one SSH connection as the unit's root user, the shared
// actions (connect, run a command with its progress, transfer a file, disconnect), SSH errors turned into
// job errors, and finished commands logged.
//
// The job contract:
// - One object per run. Its creator moves it to a worker thread and invokes the job's entry slot queued;
//   the slot runs the whole job, blocking that thread.
// - Progress comes as stateChanged (in the job), transferProgressed, commandProgressed, outputReceived and
//   lineReceived; failures as error(code, text). A failed connection gives two errors: the SSH one
//   (ConnectErrorBase + the client's code) and ConnectFailed.
// - finished(errorCode, errorText) comes exactly once per run, as the very last signal, on every path:
//   0 and "" on success, else the run's first error. errorCode() and errorText() return the same values
//   afterwards. Then the job deletes itself with deleteLater(), so creators hold it in a QPointer.
// - abort() stops the job. From another thread call it on control(), which stays valid after the job has
//   deleted itself; the job's own abort() is for its thread. It takes effect only where stopping
//   harms nothing on the unit (before connecting, while connecting, during checks and during transfers
//   the job allows it): a transfer is cut at once, and the job ends with error(Aborted, "job aborted")
//   and finished(Aborted, "job aborted"), with no other error after it. While the unit runs a job's
//   command (install, restore, backup) the abort is logged and ignored, and the job reports its real
//   result.
class CONFIGLET_EXPORT RemoteTaskRunner : public QObject {
    Q_OBJECT

public:
    // Job errors: an SSH error while connecting is ConnectErrorBase + the client's code.
    static constexpr int InitFailed = 1;
    static constexpr int ConnectErrorBase = 0x1000;
    static constexpr int ConnectFailed = 0x1001;
    static constexpr int HostKeyChanged = 0x1008;
    static constexpr int TransferFailed = 0x2001;
    static constexpr int CommandFailed = 0x3001;
    static constexpr int Aborted = 0x4001;

    explicit RemoteTaskRunner(QObject* parent = nullptr);
    ~RemoteTaskRunner() override;

    // See the contract above.
    void abort();
    // The abort switch for other threads; it outlives the job.
    QSharedPointer<JobControl> control() const { return m_control; }
    // The run's result once finished() was emitted: 0 and "" on success, else the first error.
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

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
    void finished(int errorCode, const QString& errorText);

protected:
    bool init();
    bool runActionInit();
    bool runActionConnectToHost(const QString& ipAddress);
    bool runActionDisconnectFromHost();
    bool runActionCleanup();
    bool cleanup();
    // Runs a command with its output passed on as lines and step progress. A non-zero exit code fails
    // it: the warning failureLog (with %d), the output at TRACE, CommandFailed with failureText (with %1
    // for the exit code), and the client is gone.
    bool runRemoteCommand(const QString& command, const char* failureLog, const QString& failureText);
    // Runs a command; its output is passed on only withProgress. The exit code, -1 without a result.
    int executeCommand(const QString& command, bool withProgress, QString* output);
    // A command's failure as runRemoteCommand() reports it, with text as it is; false.
    bool failCommand(const char* failureLog, int exitCode, const QString& output, const QString& text);
    // File transfers with transferProgressed; a failure logs failureLog (with %d), reports TransferFailed
    // with failureText and removes the client.
    bool sendFile(const QString& localPath, const QString& remotePath, int mode, const char* failureLog,
                  const QString& failureText);
    bool receiveFile(const QString& remotePath, const QString& localPath, const char* failureLog,
                     const QString& failureText);

    // The first steps of every job: init (state 1), connecting (state 2) and the connection.
    bool runActionsInitAndConnect(const QString& ipAddress);
    // The last steps of a successful job: the finished and cleaning-up states, disconnect and cleanup,
    // then state 0.
    void runActionsFinish(int finishedState, int cleaningUpState);
    // The job's state as a number, for the shared steps.
    virtual void setStateValue(int state);

    // Emits error() unless an abort took effect: then the first call reports Aborted instead, and later
    // ones nothing. The first error reported becomes the run's result.
    void reportError(int code, const QString& text);
    // Whether abort() may stop the job from now on; false when an abort took effect already, which is
    // then reported and the client removed.
    bool setAbortable(bool abortable);
    // A check between steps: false (reported, client removed) when an abort took effect.
    bool continueUnlessAborted();
    // The end of every run: finished() with the result, then deleteLater().
    void finishRun();

    SshClient* client() const { return m_client; }
    CommandLineProgressParser& parser() { return m_parser; }
    const log4cxx::LoggerPtr& logger() const { return m_logger; }

protected Q_SLOTS:
    void onRemoteCommandFinished(int exitCode, const QString& output);
    void onError(int error, const QString& errorString);
    void onConnecting();

private Q_SLOTS:
    void onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void onCommandOutput(const QByteArray& output);
    void onLineParsed(const QString& line);
    void onStepProgressParsed(int currentStep, int totalSteps, const QString& description);

private:
    bool hasClient(const char* action) const;
    template <class Transfer>
    bool transfer(Transfer transfer, const char* failureLog, const QString& failureText);
    void setClient(SshClient* client);
    void recordError(int code, const QString& text);

    SshClient* m_client = nullptr;
    bool m_abortReported = false;
    bool m_transferring = false;
    bool m_failed = false;
    int m_errorCode = 0;
    QString m_errorText;
    CommandLineProgressParser m_parser;
    log4cxx::LoggerPtr m_logger;
    QSharedPointer<JobControl> m_control;
    QSharedPointer<HostKeyStore> m_hostKeyStore;
    QString m_hostKeyIdentity;
};

} // namespace quorix::Configlet

#endif
