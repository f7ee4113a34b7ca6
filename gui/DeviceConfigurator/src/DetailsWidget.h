#ifndef DEVICECONFIGURATOR_DETAILSWIDGET_H
#define DEVICECONFIGURATOR_DETAILSWIDGET_H

#include <configlet/DeviceConfigurator.h>

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class DetailsWidget;
}

namespace quorix::DeviceConfigurator {

class BackupRestoreForm;
class ChangeConfigletForm;
class FirmwareUpdateForm;
class NetworkConfigurationForm;

// The selected unit: the local adapter it answered through (with a warning when no local address shares
// its subnet), its identity and addresses, and the task forms, each shown in place of the adapter group
// and the action buttons. Unit texts come from the network and are always shown as plain text.
class DetailsWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr auto defaultArticleNumber = "R512T330701";

    explicit DetailsWidget(QWidget* parent = nullptr);
    ~DetailsWidget() override;

    // Not owned; its state decides which tasks are offered.
    void setDeviceConfigurator(Configlet::DeviceConfigurator* configurator);
    Scanlet::DeviceInfoPtr deviceInfo() const { return m_deviceInfo; }

public Q_SLOTS:
    void setDeviceInfo(const quorix::Scanlet::DeviceInfoPtr& deviceInfo);
    // Closes every task form; the shown record stays.
    void unsetDeviceInfo();

private Q_SLOTS:
    void configuratorStateChanged();
    void showModuleSettingsForm();
    void hideModuleSettingsForm();
    void moduleSettingsFormCancelClicked();
    void moduleSettingsFormSaveClicked();
    void requestNetwortConfiguration();
    void showFetchingNetworkConfigurationFailedMessage();
    void showNetworkConfigurationForm(
        const quorix::Configlet::DeviceConfigurator::NetworkConfiguration& configuration);
    void hideNetworkConfigurationForm();
    void networkConfigurationFormCancelClicked();
    void networkConfigurationFormSaveClicked();
    void onNetworkConfigurationChangeFailed();
    void showFirmwareUpdateForm();
    void hideFirmwareUpdateForm();
    void firmwareUpdateCancelled();
    void firmwareUpdateFinished();
    void showBackupRestoreForm();
    void hideBackupRestoreForm();
    void backupRestoreCancelled();
    void showSuccessMessage();
    void showErrorMessage();

private:
    ChangeConfigletForm* moduleSettingsForm();
    NetworkConfigurationForm* networkConfigurationForm();
    FirmwareUpdateForm* firmwareUpdateForm();
    BackupRestoreForm* backupRestoreForm();
    // Puts form into the place of the adapter group and the action buttons.
    void showForm(QWidget* form);
    // Takes form out and brings back the adapter group and the action buttons.
    void hideForm(QWidget* form);
    void updateLocalAdapterGroup();
    // A box with the single button OK whose text is never read as markup.
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text);

    std::unique_ptr<Ui::DetailsWidget> m_ui;
    Scanlet::DeviceInfoPtr m_deviceInfo;
    QPointer<Configlet::DeviceConfigurator> m_configurator;
    ChangeConfigletForm* m_moduleSettingsForm = nullptr;
    NetworkConfigurationForm* m_networkConfigurationForm = nullptr;
    FirmwareUpdateForm* m_firmwareUpdateForm = nullptr;
    BackupRestoreForm* m_backupRestoreForm = nullptr;
};

} // namespace quorix::DeviceConfigurator

#endif
