#ifndef CLI_JOBCOMMAND_H
#define CLI_JOBCOMMAND_H

#include "Command.h"

#include "configlet/DeviceConfigurator.h"
#include "scanlet/DeviceInfo.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTimer>

#include <memory>

namespace quorix::Cli {

class TerminalProgress;
class UnitResolver;

// quorix update|backup|restore: one of the configurator's SSH jobs on a unit, followed on stderr (bar or
// lines) and with --json as events on stdout. The first Ctrl-C aborts the job where that harms nothing on
// the unit and otherwise keeps waiting; a second one, or SIGTERM, leaves at once.
class JobCommand : public Command {
    Q_OBJECT
public:
    enum class Kind { Update, Backup, Restore };

    // The unit has not answered since the update: how long to wait beyond the configurator's own wait.
    static constexpr int POST_UPDATE_MARGIN_MS = 10000;
    // At most this often a transfer event on stdout (the last one always).
    static constexpr qint64 TRANSFER_EVENT_INTERVAL_MS = 100;

    explicit JobCommand(Kind kind, QObject* parent = nullptr);
    ~JobCommand() override;

    QString name() const override;
    QString summary() const override;
    QString arguments() const override;
    QString description() const override;
    QStringList examples() const override;
    QList<QCommandLineOption> options() const override;
    void start(const QStringList& positional, const QCommandLineParser& parser) override;
    void interrupt(int signalNumber) override;

protected:
    void stop() override;

private:
    enum class Phase { Resolving, Running, Waiting };

    // The file rules before anything is sent; false after a usage error.
    bool checkFile(const QString& path, bool force);
    void onResolved(const Scanlet::DeviceInfoPtr& info);
    bool confirmed();
    void startJob();
    template <class State>
    void watchJob(void (Configlet::DeviceConfigurator::*stateSignal)(State),
                  void (Configlet::DeviceConfigurator::*transferSignal)(int, int, int),
                  void (Configlet::DeviceConfigurator::*stepSignal)(int, int, const QString&),
                  void (Configlet::DeviceConfigurator::*failedSignal)(int, const QString&),
                  void (Configlet::DeviceConfigurator::*finishedSignal)());
    void onState(int state, const char* key);
    void onTransfer(int bytesWritten, int done, int total);
    void onStep(int step, int totalSteps, const QString& description);
    void onFailed(int code, const QString& text);
    void onJobFinished();
    void onTimedOut();
    // The configurator's answer after the update: the unit, or none when the wait is over.
    void onUnitBack();
    void notBack();
    // The job runs to its end from this state on: an abort would do nothing.
    bool runsToEnd(int state) const;
    void warnBusy();
    // The result event (--json), the progress line ended, and the error line when there is one.
    void conclude(bool ok, const QString& what = {}, const QString& why = {}, QJsonObject result = {});
    void endWith(int exitCode, const QString& what, const QString& why = {});
    // Ends the process without waiting for the configurator's worker.
    [[noreturn]] void quitNow(int exitCode);
    void jsonEvent(const QJsonObject& event);
    QString unitLabel() const;

    const Kind m_kind;
    QString m_path;
    QString m_acceptFingerprint;
    bool m_noWait = false;
    Phase m_phase = Phase::Resolving;
    UnitResolver* m_resolver = nullptr;
    Configlet::DeviceConfigurator* m_configurator = nullptr;
    Scanlet::DeviceInfoPtr m_unit;
    std::unique_ptr<TerminalProgress> m_progress;
    int m_jobState = 0;
    QString m_stateLabel;
    bool m_abortRequested = false;
    bool m_warnedBusy = false;
    QString m_offeredFingerprint;
    QElapsedTimer m_sinceTransferEvent;
    int m_watchdogMs = Configlet::DeviceConfigurator::firmwareUpdateTimeoutMs;
    int m_postUpdateWaitMs = Configlet::DeviceConfigurator::postUpdateWaitMs;
    // In case the configurator's wait ends without a word.
    QTimer m_postUpdateTimer;
};

} // namespace quorix::Cli

#endif
