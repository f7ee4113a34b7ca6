#ifndef CONFIGLET_JOBS_REMOTETASKRUNNER_H
#define CONFIGLET_JOBS_REMOTETASKRUNNER_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/CommandLineProgressParser.h"
#include "configlet/jobs/SshJob.h"

#include <QByteArray>
#include <QString>

namespace quorix::Configlet {

// The common base of the long jobs on a unit: an SshJob (see the job contract there) whose commands
// report their output and step progress, and whose finished commands are logged.
// Progress comes as stateChanged (in the job), transferProgressed, commandProgressed, outputReceived and
// lineReceived. While the unit runs a job's command (install, restore, backup) an abort is logged and
// ignored.
class CONFIGLET_EXPORT RemoteTaskRunner : public SshJob {
    Q_OBJECT

public:
    explicit RemoteTaskRunner(QObject* parent = nullptr);

    using SshJob::setHostKeyCheck;

Q_SIGNALS:
    void outputReceived(const QByteArray& buffer);
    void lineReceived(const QString& line);
    void commandProgressed(int currentStep, int totalSteps, const QString& description);
    void transferProgressed(int bytesWritten, int totalBytesWritten, int totalSize);

protected:
    // Runs a command with its output passed on as lines and step progress. A non-zero exit code fails
    // it: the warning failureLog (with %d), the output at TRACE, CommandFailed with failureText (with %1
    // for the exit code), and the client is gone.
    bool runRemoteCommand(const QString& command, const char* failureLog, const QString& failureText);
    // Runs a command; its output is passed on only withProgress. The exit code, -1 without a result.
    int executeCommand(const QString& command, bool withProgress, QString* output);
    void onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize) override;
    void setStateValue(int state) override;

    CommandLineProgressParser& parser() { return m_parser; }

protected Q_SLOTS:
    void onRemoteCommandFinished(int exitCode, const QString& output);

private Q_SLOTS:
    void onCommandOutput(const QByteArray& output);
    void onLineParsed(const QString& line);
    void onStepProgressParsed(int currentStep, int totalSteps, const QString& description);

private:
    CommandLineProgressParser m_parser;
};

} // namespace quorix::Configlet

#endif
