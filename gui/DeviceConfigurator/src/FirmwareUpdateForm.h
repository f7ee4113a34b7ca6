#ifndef DEVICECONFIGURATOR_FIRMWAREUPDATEFORM_H
#define DEVICECONFIGURATOR_FIRMWAREUPDATEFORM_H

#include <configlet/DeviceConfigurator.h>

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class FirmwareUpdateForm;
}

namespace quorix::DeviceConfigurator {

// Installs a firmware bundle on the configurator's current unit: the bundle is chosen in the form part,
// and the progress part follows the update through the configurator's signals until it finishes or fails.
class FirmwareUpdateForm : public QWidget {
    Q_OBJECT

public:
    explicit FirmwareUpdateForm(QWidget* parent = nullptr);
    ~FirmwareUpdateForm() override;

    // Not owned; the update runs through it.
    void setDeviceConfigurator(Configlet::DeviceConfigurator* configurator);

Q_SIGNALS:
    void updateFinished();
    void updateFailed();
    void updateCancelled();

private Q_SLOTS:
    void updateUpdateButtonEnabledStatus();
    void submitButtonClicked();
    void backButtonClicked();
    void chooseFirmwareUpdateBundle();
    void updateStateChanged(quorix::Configlet::FirmwareUpdater::State state);
    void uploadProgressed(int bytesWritten, int totalBytesWritten, int totalSize);
    void installationProgressed(int step, int totalSteps, const QString& description);
    void firmwareUpdateFailed(int error, const QString& errorString);
    void firmwareUpdateTimedOut();
    void firmwareUpdateFinished();
    void hostKeyChanged(const QString& identity, const QString& knownFingerprint,
                        const QString& offeredFingerprint);

private:
    // Ends the progress display after a failure: the status keeps text, a box repeats it.
    void showFailure(const QString& text);
    void stopSpinner();

    std::unique_ptr<Ui::FirmwareUpdateForm> m_ui;
    QPointer<Configlet::DeviceConfigurator> m_configurator;
    // From this form's update starting until it ends.
    bool m_updateRunning = false;
    // The user was asked about a changed host key in this attempt: its errors need no further box.
    bool m_hostKeyAsked = false;
};

} // namespace quorix::DeviceConfigurator

#endif
