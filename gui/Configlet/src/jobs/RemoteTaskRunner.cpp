#include "configlet/jobs/RemoteTaskRunner.h"

#include "configlet/ssh/SshClient.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"
#include "logtap/ScopedBlockIndentation.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

RemoteTaskRunner::RemoteTaskRunner(QObject* parent)
    : SshJob("quorix.Configlet.RemoteTaskRunner", parent) {
    connect(&m_parser, &CommandLineProgressParser::lineParsed, this, &RemoteTaskRunner::onLineParsed);
    connect(&m_parser, &CommandLineProgressParser::stepProgressParsed, this,
            &RemoteTaskRunner::onStepProgressParsed);
}

void RemoteTaskRunner::setStateValue(int) {}

bool RemoteTaskRunner::runRemoteCommand(const QString& command, const char* failureLog,
                                        const QString& failureText) {
    QString output;
    const int exitCode = executeCommand(command, true, &output);
    return exitCode == 0 ||
           failCommand(failureLog, exitCode, "    output: %s", output, failureText.arg(exitCode));
}

int RemoteTaskRunner::executeCommand(const QString& command, bool withProgress, QString* output) {
    if (!hasClient("running a command"))
        return -1;
    m_parser.reset();
    QMetaObject::Connection outputs;
    if (withProgress)
        outputs = connect(client(), &SshClient::outputReceived, this, &RemoteTaskRunner::onCommandOutput);
    const QMetaObject::Connection finished = connect(client(), &SshClient::executeShellCommandFinished, this,
                                                     &RemoteTaskRunner::onRemoteCommandFinished);
    const int exitCode = SshJob::executeCommand(command, output);
    disconnect(outputs);
    disconnect(finished);
    return exitCode;
}

void RemoteTaskRunner::onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize) {
    QX_ASSERT_X(isTransferring(), "RemoteTaskRunner", "transfer progress outside a transfer");
    Q_EMIT transferProgressed(bytesWritten, totalBytesWritten, totalSize);
}

void RemoteTaskRunner::onCommandOutput(const QByteArray& output) {
    Q_EMIT outputReceived(output);
    m_parser.addOutput(output);
}

void RemoteTaskRunner::onLineParsed(const QString& line) {
    // The line keeps its line feed; the log line does not.
    Log4CxxPrintWrapper::print(
        logger(), Level::getTrace(), "command output: %s",
        qPrintable(QStringView(line).chopped(line.endsWith(QLatin1Char('\n')) ? 1 : 0).toString()));
    Q_EMIT lineReceived(line);
}

void RemoteTaskRunner::onStepProgressParsed(int currentStep, int totalSteps, const QString& description) {
    Log4CxxPrintWrapper::print(logger(), Level::getDebug(), "installation progressed: step %d/%d (%s)",
                               currentStep, totalSteps, qPrintable(description));
    Q_EMIT commandProgressed(currentStep, totalSteps, description);
}

void RemoteTaskRunner::onRemoteCommandFinished(int exitCode, const QString& output) {
    Log4CxxPrintWrapper::print(logger(), Level::getDebug(), "remote command finished");
    const log4cxx::helpers::ScopedBlockIndentation finishedBlock;
    Log4CxxPrintWrapper::print(logger(), Level::getDebug(), "exit code: %d", exitCode);
    if (output.isEmpty())
        return;
    Log4CxxPrintWrapper::print(logger(), Level::getDebug(), "output:");
    const log4cxx::helpers::ScopedBlockIndentation outputBlock;
    // Unit text is an argument, never a format.
    for (const QString& line : output.split(QLatin1Char('\n')))
        Log4CxxPrintWrapper::print(logger(), Level::getDebug(), "%s", qPrintable(line));
}

} // namespace quorix::Configlet
