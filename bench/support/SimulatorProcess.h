#ifndef BENCH_SUPPORT_SIMULATORPROCESS_H
#define BENCH_SUPPORT_SIMULATORPROCESS_H

#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QProcess>

// qx5200-sim as a child process playing the units, its log read and dropped.
class SimulatorProcess : public QObject {
    Q_OBJECT
public:
    explicit SimulatorProcess(QObject* parent = nullptr);
    ~SimulatorProcess() override;

    // Starts units units from first and waits until all are up; false (errorString()) otherwise. The
    // simulator's log goes to logPath when one is given.
    // The options replace the default ones, which switch the simulator's search answers and console off.
    bool start(int units, const QHostAddress& first, const QString& logPath = QString(),
               const QStringList& options = {QStringLiteral("--no-discovery"),
                                             QStringLiteral("--no-commands")});
    qint64 processId() const { return m_process.processId(); }
    // The start-up time the simulator logged, in milliseconds; -1 when it logged none.
    int startUpMs() const { return m_startUpMs; }
    QString errorString() const { return m_errorString; }

private Q_SLOTS:
    void onOutput();

private:
    QProcess m_process;
    QFile m_log;
    int m_startUpMs = -1;
    QString m_errorString;
};

#endif
