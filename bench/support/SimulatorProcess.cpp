/*
 * Runs the simulator as a child process and blocks in start() until it reports its start-up time,
 * ends, or 120 s pass. onOutput() reads standard output line by line, copies each line to the
 * optional log file and takes the first "started in N ms" as the start-up time. start() watches
 * that value to know the units are up.
 */
#include "SimulatorProcess.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>

SimulatorProcess::SimulatorProcess(QObject* parent)
    : QObject(parent) {
    // Stderr stays apart from stdout so that, when the simulator ends early, start() can quote
    // just its error output.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &SimulatorProcess::onOutput);
}

SimulatorProcess::~SimulatorProcess() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(30000))
        m_process.kill();
}

bool SimulatorProcess::start(int units, const QHostAddress& first, const QString& logPath,
                             const QStringList& options) {
    if (!logPath.isEmpty()) {
        m_log.setFileName(logPath);
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_errorString = QStringLiteral("cannot write %1: %2").arg(logPath, m_log.errorString());
            return false;
        }
    }
    m_process.start(QStringLiteral(QX5200_SIM_PATH),
                    QStringList{QStringLiteral("--units"), QString::number(units), QStringLiteral("--ip"),
                                first.toString()} +
                        options);
    QEventLoop loop;
    QTimer timeout;
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
    // This is connected after the constructor's onOutput connection, so for each chunk onOutput
    // has already parsed it and this check sees the new start-up time.
    const QMetaObject::Connection started =
        connect(&m_process, &QProcess::readyReadStandardOutput, &loop, [&] {
            if (m_startUpMs >= 0)
                loop.quit();
        });
    timeout.start(120000);
    loop.exec();
    disconnect(started);
    if (m_startUpMs >= 0)
        return true;
    m_errorString = m_process.state() == QProcess::NotRunning
                        ? QStringLiteral("qx5200-sim ended: %1")
                              .arg(QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed())
                        : QStringLiteral("qx5200-sim did not start within 120 s");
    return false;
}

void SimulatorProcess::onOutput() {
    static const QRegularExpression startedIn(QStringLiteral("started in (\\d+) ms"));
    while (m_process.canReadLine()) {
        const QByteArray line = m_process.readLine();
        if (m_log.isOpen())
            m_log.write(line);
        // Once the time is known, the remaining lines are only logged.
        if (m_startUpMs >= 0)
            continue;
        const QRegularExpressionMatch match = startedIn.match(QString::fromLatin1(line));
        if (match.hasMatch())
            m_startUpMs = match.captured(1).toInt();
    }
}
