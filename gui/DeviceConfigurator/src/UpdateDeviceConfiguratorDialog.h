#ifndef DEVICECONFIGURATOR_UPDATEDEVICECONFIGURATORDIALOG_H
#define DEVICECONFIGURATOR_UPDATEDEVICECONFIGURATORDIALOG_H

#include <configlet/jobs/DeviceConfiguratorUpdater.h>

#include <QDialog>
#include <QSharedPointer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace Ui {
class UpdateDeviceConfiguratorDialog;
}

namespace quorix::Configlet {
class HostKeyStore;
class JobControl;
} // namespace quorix::Configlet

namespace quorix::DeviceConfigurator {

// Replaces the maintenance program of the unit at the address typed in, with a DeviceConfiguratorUpdater
// on the dialog's own thread. One run at a time: the inputs stay disabled after a run until reset().
class UpdateDeviceConfiguratorDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int statusIntervalMs = 500;

    explicit UpdateDeviceConfiguratorDialog(QWidget* parent = nullptr);
    // Aborts a running update where that is safe, then waits for it to end.
    ~UpdateDeviceConfiguratorDialog() override;

    // Where the units' host keys are pinned; by default the shared store.
    void setHostKeyStore(const QSharedPointer<Configlet::HostKeyStore>& store);
    // From the start of a run until its updater has finished.
    bool isRunning() const { return m_running; }
    // The address the update goes to.
    QString ipAddressText() const;

public Q_SLOTS:
    // Ready for the next run; while a run is going it changes nothing.
    void reset();

Q_SIGNALS:
    // The run's updater reached state; the dialog shows it already.
    void stateChanged(quorix::Configlet::DeviceConfiguratorUpdater::State state);

private Q_SLOTS:
    void chooseFile();
    void updateUpdateButtonEnabledStatus();
    void runUpdate();
    void onStateChange(quorix::Configlet::DeviceConfiguratorUpdater::State state);
    void onUploadProgress(int bytesWritten, int totalBytesWritten, int totalSize);
    void onError(int error, const QString& errorString);
    void onStatusLabelTimeout();
    void onHostKeyMismatch(const QString& identity, const QString& knownFingerprint,
                           const QString& offeredFingerprint);
    void onFinished();

private:
    // Whether libssh2 can be loaded; a success is remembered.
    bool sshCheckPasses();
    void setInputsEnabled(bool enabled);
    void stopSpinner();

    std::unique_ptr<Ui::UpdateDeviceConfiguratorDialog> m_ui;
    QThread m_thread;
    QTimer m_statusTimer;
    bool m_sshCheckSucceeded = false;
    // The result of the check at the last reset().
    bool m_sshAvailable = false;
    bool m_running = false;
    // The user was asked about a changed host key in this run.
    bool m_hostKeyAsked = false;
    // The running updater's abort switch; it outlives the updater.
    QSharedPointer<Configlet::JobControl> m_control;
    QSharedPointer<Configlet::HostKeyStore> m_hostKeyStore;
};

} // namespace quorix::DeviceConfigurator

#endif
