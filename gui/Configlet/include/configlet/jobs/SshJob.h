#ifndef CONFIGLET_JOBS_SSHJOB_H
#define CONFIGLET_JOBS_SSHJOB_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/JobControl.h"

#include <log4cxx/logger.h>

#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace quorix::Configlet {

class HostKeyStore;
class SshClient;

// The common base of the jobs on a unit: one SSH connection as the unit's root user, the shared actions
// (connect, run a command, transfer a file, disconnect), SSH errors turned into job errors, and the job
// contract:
// - One object per run. Its creator moves it to a worker thread and invokes the job's entry slot queued;
//   the slot runs the whole job, blocking that thread.
// - Failures come as error(code, text). A failed connection gives two errors: the SSH one
//   (ConnectErrorBase + the client's code) and ConnectFailed.
// - finished(errorCode, errorText) comes exactly once per run, as the very last signal, on every path:
//   0 and "" on success, else the run's first error. errorCode() and errorText() return the same values
//   afterwards. Then the job deletes itself with deleteLater(), so creators hold it in a QPointer.
// - abort() stops the job. From another thread call it on control(), which stays valid after the job has
//   deleted itself; the job's own abort() is for its thread. It takes effect only where stopping
//   harms nothing on the unit (before connecting, while connecting, during checks and during transfers
//   the job allows it): a transfer is cut at once, and the job ends with error(Aborted, "job aborted")
//   and finished(Aborted, "job aborted"), with no other error after it. While the unit runs a job's
//   command the abort is logged and ignored, and the job reports its real result.
class CONFIGLET_EXPORT SshJob : public QObject {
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

    ~SshJob() override;

    // See the contract above.
    void abort();
    // The abort switch for other threads; it outlives the job.
    QSharedPointer<JobControl> control() const { return m_control; }
    // The run's result once finished() was emitted: 0 and "" on success, else the first error.
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

    // The job's logger; without one the job logs to the logger it was made with.
    void setLogger(const log4cxx::LoggerPtr& logger);

Q_SIGNALS:
    void error(int error, const QString& errorString);
    void hostKeyMismatch(const QString& identity, const QString& knownFingerprint,
                         const QString& offeredFingerprint);
    void finished(int errorCode, const QString& errorText);

protected:
    SshJob(const char* loggerName, QObject* parent);

    // The unit's identity for the host key check; by default the shared store under the unit's address.
    void setHostKeyCheck(const QSharedPointer<HostKeyStore>& store, const QString& identity);

    bool init();
    bool runActionInit();
    bool runActionConnectToHost(const QString& ipAddress);
    bool runActionDisconnectFromHost();
    bool runActionCleanup();
    bool cleanup();
    // Runs a command with the client; the exit code, -1 without a result.
    int executeCommand(const QString& command, QString* output);
    // A command's failure: the warning failureLog (with %d), the output at TRACE as outputLog (with %s),
    // CommandFailed with text, and the client is gone; false.
    bool failCommand(const char* failureLog, int exitCode, const char* outputLog, const QString& output,
                     const QString& text);
    // File transfers, with their progress passed to onTransferProgressed(); a failure logs failureLog
    // (with %d) and the client's reason, reports TransferFailed with failureText and removes the client,
    // unless an upload's caller keeps it for the steps that repair the unit.
    enum class OnFailure { DropClient, KeepClient };
    bool sendFile(const QString& localPath, const QString& remotePath, int mode, const char* failureLog,
                  const QString& failureText, OnFailure onFailure = OnFailure::DropClient);
    bool receiveFile(const QString& remotePath, const QString& localPath, const char* failureLog,
                     const QString& failureText);
    virtual void onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize) = 0;

    // The first steps of every job: init (state 1), connecting (state 2) and the connection.
    bool runActionsInitAndConnect(const QString& ipAddress);
    // The last steps of a successful job: the finished and cleaning-up states, disconnect and cleanup,
    // then state 0.
    void runActionsFinish(int finishedState, int cleaningUpState);
    // The job's state as a number, for the shared steps.
    virtual void setStateValue(int state) = 0;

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
    const log4cxx::LoggerPtr& logger() const { return m_logger; }
    bool hasClient(const char* action) const;
    bool isTransferring() const { return m_transferring; }

protected Q_SLOTS:
    void onError(int error, const QString& errorString);
    void onConnecting();

private:
    template <class Transfer>
    bool transfer(Transfer transfer, const char* failureLog, const QString& failureText, OnFailure onFailure);
    void setClient(SshClient* client);
    void recordError(int code, const QString& text);

    SshClient* m_client = nullptr;
    bool m_abortReported = false;
    bool m_transferring = false;
    bool m_failed = false;
    int m_errorCode = 0;
    QString m_errorText;
    log4cxx::LoggerPtr m_logger;
    QSharedPointer<JobControl> m_control;
    QSharedPointer<HostKeyStore> m_hostKeyStore;
    QString m_hostKeyIdentity;
};

} // namespace quorix::Configlet

#endif
