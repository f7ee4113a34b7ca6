#ifndef CLI_EXPORTCOMMAND_H
#define CLI_EXPORTCOMMAND_H

#include "UnitCommand.h"

#include "QX5200Protocol/messages/common/Enums.h"

#include <QTimer>

#include <memory>

namespace quorix::Application {
class DataMonitoringModule;
}

namespace quorix::Cli {

class TerminalProgress;

// quorix export UNIT FILE: records a module's supervision data while connected, then writes it through
// the module's exporter.
class ExportCommand : public UnitCommand {
    Q_OBJECT
public:
    static constexpr qint64 DEFAULT_DURATION_S = 10;

    explicit ExportCommand(QObject* parent = nullptr);
    ~ExportCommand() override;

    QString name() const override { return QStringLiteral("export"); }
    QString summary() const override;
    QString arguments() const override;
    QString description() const override;
    QStringList examples() const override;
    QList<QCommandLineOption> options() const override;
    void start(const QStringList& positional, const QCommandLineParser& parser) override;
    // The first SIGINT while recording ends the recording and writes the file.
    void interrupt(int signalNumber) override;

protected:
    void unitConnected() override;
    void stop() override;

private:
    enum class Phase { Connecting, Waiting, Recording, Written };

    void onStatusChanged();
    void onDataReceived();
    void write();
    QString moduleLabel() const;

    QString m_path;
    Application::Enums::MonitoringModule m_moduleId = Application::Enums::MODULE1;
    qint64 m_durationS = 0;
    qint64 m_samples = 0;
    qint64 m_waitStartS = 10;
    Phase m_phase = Phase::Connecting;
    Application::DataMonitoringModule* m_module = nullptr;
    std::unique_ptr<TerminalProgress> m_progress;
    QTimer m_waitStart;
    QTimer m_duration;
};

} // namespace quorix::Cli

#endif
