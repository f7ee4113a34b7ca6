/*
 * Shows the selected unit's record and lets the user open one task form at a time for it: module
 * settings, network configuration, firmware update, or backup and restore. setDeviceInfo fills the
 * labels and the local adapter group, and configuratorStateChanged enables the action buttons from
 * the configurator's state. Each form is created on first use as a child of this widget and shown
 * by showForm in place of the adapter group and the buttons; hideForm reverses that. Module and
 * network changes are asynchronous: the form's values are sent, and the configurator's success or
 * failure signals, connected when the form was created, close the form or show an error box.
 */
#include "DetailsWidget.h"

#include "BackupRestoreForm.h"
#include "ChangeConfigletForm.h"
#include "FirmwareUpdateForm.h"
#include "NetworkConfigurationForm.h"
#include "PlainMessageBox.h"
#include "ui_DetailsWidget.h"

#include <configlet/NetworkAddressRules.h>

#include <QPixmap>
#include <QStyle>

namespace quorix::DeviceConfigurator {

using Configlet::NetworkAddressRules;
using Scanlet::DeviceInfoPtr;

DetailsWidget::DetailsWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DetailsWidget>()) {
    m_ui->setupUi(this);
    // Lets a style sheet paint the warning frame's background; the frame stays hidden until
    // updateLocalAdapterGroup finds no local address in the unit's subnet.
    m_ui->warningFrame->setAttribute(Qt::WA_StyledBackground);
    // The icon comes from the current style, rendered at 16 by 16 pixels.
    m_ui->warningIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    m_ui->warningFrame->hide();
    connect(m_ui->deviceConfigurationButton, &QPushButton::clicked, this,
            &DetailsWidget::showModuleSettingsForm);
    connect(m_ui->networkConfigurationButton, &QPushButton::clicked, this,
            &DetailsWidget::requestNetwortConfiguration);
    connect(m_ui->updateFirmwareButton, &QPushButton::clicked, this, &DetailsWidget::showFirmwareUpdateForm);
    connect(m_ui->backupRestoreButton, &QPushButton::clicked, this, &DetailsWidget::showBackupRestoreForm);
}

DetailsWidget::~DetailsWidget() = default;

void DetailsWidget::setDeviceConfigurator(Configlet::DeviceConfigurator* configurator) {
    // This also removes the connections the form getters made to the old configurator, since they
    // all name this widget as receiver.
    if (m_configurator)
        disconnect(m_configurator, nullptr, this, nullptr);
    m_configurator = configurator;
    if (configurator) {
        // qOverload<> selects the stateChanged overload that takes no arguments.
        connect(configurator, qOverload<>(&Configlet::DeviceConfigurator::stateChanged), this,
                &DetailsWidget::configuratorStateChanged);
        // A job that outlived its time-out frees the worker without a change of state.
        connect(configurator, &Configlet::DeviceConfigurator::jobAvailabilityChanged, this,
                &DetailsWidget::configuratorStateChanged);
    }
    // Brings the buttons in line with the new configurator at once, without waiting for a signal.
    configuratorStateChanged();
}

void DetailsWidget::setDeviceInfo(const DeviceInfoPtr& deviceInfo) {
    // The same record pointer changes nothing.
    if (deviceInfo == m_deviceInfo)
        return;
    // Another MAC address means another unit, so task forms opened for the old one are closed; a
    // new record for the same unit keeps them open.
    if (m_deviceInfo && deviceInfo && m_deviceInfo->getMacAddress() != deviceInfo->getMacAddress())
        unsetDeviceInfo();
    m_deviceInfo = deviceInfo;
    // Without a record only the buttons are updated, which disables the two configuration buttons;
    // the labels keep their texts.
    if (!deviceInfo) {
        configuratorStateChanged();
        return;
    }
    // The default is written into the record the pointer refers to, not only into the label.
    if (deviceInfo->getArticleNumber().isEmpty())
        deviceInfo->setArticleNumber(QString::fromLatin1(defaultArticleNumber));

    m_ui->articleNumberValueLabel->setText(deviceInfo->getArticleNumber());
    m_ui->serialNumberValueLabel->setText(deviceInfo->getSerialNumber());
    m_ui->macAddressValueLabel->setText(deviceInfo->getMacAddress());
    m_ui->deviceNameValueLabel->setText(deviceInfo->getDeviceName());
    m_ui->deviceAddressValueLabel->setText(QString::number(deviceInfo->getDeviceAddress()));
    m_ui->profibusAddressValueLabel->setText(QString::number(deviceInfo->getProfibusAddress()));
    m_ui->deviceIpValueLabel->setText(deviceInfo->getDeviceIP().toString());
    m_ui->netmaskValueLabel->setText(deviceInfo->getNetmask().toString());
    m_ui->firmwareVersionValueLabel->setText(deviceInfo->getBundleVersionString());
    m_ui->typeLabelValueLabel->setText(deviceInfo->getTypeLabel());
    // Only the type label KA4410 gets its own picture; every other label shows the K4410 one.
    const bool ka = deviceInfo->getTypeLabel() == QLatin1String("KA4410");
    m_ui->pictureLabel->setPixmap(QPixmap(ka ? QStringLiteral(":/DeviceConfigurator/resources/KA4410.png")
                                             : QStringLiteral(":/DeviceConfigurator/resources/K4410.png")));
    // The profibus rows show only for a nonzero address, as in
    // ChangeConfigletForm::setProfibusAddress.
    const bool withProfibus = deviceInfo->getProfibusAddress() != 0;
    m_ui->profibusAddressKeyLabel->setVisible(withProfibus);
    m_ui->profibusAddressValueLabel->setVisible(withProfibus);

    // Both calls rely on m_deviceInfo being set above.
    updateLocalAdapterGroup();
    configuratorStateChanged();
}

void DetailsWidget::updateLocalAdapterGroup() {
    // Callers reach here only with a record set; without a configurator or a search response there
    // is no adapter to show.
    if (!m_configurator || !m_deviceInfo->hasSearchResponseInfos()) {
        m_ui->localAdapterGroupBox->hide();
        return;
    }
    // Only the first response of the unit is used.
    const Scanlet::SearchResponseInfo info = m_deviceInfo->getSearchResponseInfos().constFirst();
    const Scanlet::NetworkAddressInfo local = info.networkAddressInfo();
    // Shows the address of the local socket that the search went out on.
    m_ui->localIpValueLabel->setText(info.searchSocket().ip().toString());
    const QHostAddress netmask = local.networkAddressEntry().netmask();
    // A null netmask means the local subnet is unknown: a placeholder is shown and the warning
    // stays hidden, as there is nothing to compare.
    m_ui->localSubnetMaskValueLabel->setText(netmask.isNull() ? tr("<Subnet Mask>") : netmask.toString());
    m_ui->warningFrame->setVisible(!netmask.isNull() &&
                                   !Configlet::DeviceConfigurator::hasLocalIpInSameSubnet(m_deviceInfo));
    // A valid interface with index 2 named eth0 gives #2: eth0 (MAC: followed by its hardware
    // address); an invalid one shows a placeholder.
    const QNetworkInterface interface = local.networkInterface();
    m_ui->networkInterfaceValueLabel->setText(
        interface.isValid() ? tr("#%1: %2 (MAC: %3)")
                                  .arg(interface.index())
                                  .arg(interface.humanReadableName(), interface.hardwareAddress())
                            : tr("<Network Interface>"));
    m_ui->localAdapterGroupBox->show();
}

void DetailsWidget::unsetDeviceInfo() {
    // Each hide does nothing for a form never created.
    hideModuleSettingsForm();
    hideNetworkConfigurationForm();
    hideFirmwareUpdateForm();
    hideBackupRestoreForm();
}

void DetailsWidget::configuratorStateChanged() {
    if (!m_configurator)
        return;
    const bool shown = !m_deviceInfo.isNull();
    // The backup and firmware buttons follow the configurator alone; the configuration buttons
    // only need a shown record.
    m_ui->backupRestoreButton->setEnabled(m_configurator->canCreateOrRestoreBackup());
    m_ui->updateFirmwareButton->setEnabled(m_configurator->canUpdateFirmware());
    m_ui->deviceConfigurationButton->setEnabled(shown);
    m_ui->networkConfigurationButton->setEnabled(shown);
}

ChangeConfigletForm* DetailsWidget::moduleSettingsForm() {
    // Created once and reused, as a child of this widget; its configurator connections are made
    // only here, on creation.
    if (!m_moduleSettingsForm) {
        m_moduleSettingsForm = new ChangeConfigletForm(this);
        m_moduleSettingsForm->hide();
        connect(m_moduleSettingsForm, &ChangeConfigletForm::abortClicked, this,
                &DetailsWidget::moduleSettingsFormCancelClicked);
        connect(m_moduleSettingsForm, &ChangeConfigletForm::saveClicked, this,
                &DetailsWidget::moduleSettingsFormSaveClicked);
        // A failure shows a box and leaves the form open for another try; success closes it.
        connect(m_configurator, &Configlet::DeviceConfigurator::moduleSettingsChangeFailed, this,
                &DetailsWidget::showErrorMessage);
        connect(m_configurator, &Configlet::DeviceConfigurator::moduleSettingsChanged, this,
                &DetailsWidget::hideModuleSettingsForm);
    }
    return m_moduleSettingsForm;
}

NetworkConfigurationForm* DetailsWidget::networkConfigurationForm() {
    if (!m_networkConfigurationForm) {
        m_networkConfigurationForm = new NetworkConfigurationForm(this);
        m_networkConfigurationForm->hide();
        connect(m_networkConfigurationForm, &NetworkConfigurationForm::abortClicked, this,
                &DetailsWidget::networkConfigurationFormCancelClicked);
        connect(m_networkConfigurationForm, &NetworkConfigurationForm::saveClicked, this,
                &DetailsWidget::networkConfigurationFormSaveClicked);
        // Two slots on failure, called in connect order: the box first, then the form is enabled
        // again after the save disabled it.
        connect(m_configurator, &Configlet::DeviceConfigurator::networkConfigurationChangeFailed, this,
                &DetailsWidget::showErrorMessage);
        connect(m_configurator, &Configlet::DeviceConfigurator::networkConfigurationChangeFailed, this,
                &DetailsWidget::onNetworkConfigurationChangeFailed);
        connect(m_configurator, &Configlet::DeviceConfigurator::networkConfigurationChanged, this,
                &DetailsWidget::hideNetworkConfigurationForm);
    }
    return m_networkConfigurationForm;
}

// A failed update keeps its form, which shows the failure; the backup form stays after either end.
FirmwareUpdateForm* DetailsWidget::firmwareUpdateForm() {
    // Unlike the module and network forms, this one gets its configurator in
    // showFirmwareUpdateForm, each time it is shown.
    if (!m_firmwareUpdateForm) {
        m_firmwareUpdateForm = new FirmwareUpdateForm(this);
        m_firmwareUpdateForm->hide();
        connect(m_firmwareUpdateForm, &FirmwareUpdateForm::updateCancelled, this,
                &DetailsWidget::firmwareUpdateCancelled);
        connect(m_firmwareUpdateForm, &FirmwareUpdateForm::updateFinished, this,
                &DetailsWidget::firmwareUpdateFinished);
    }
    return m_firmwareUpdateForm;
}

BackupRestoreForm* DetailsWidget::backupRestoreForm() {
    if (!m_backupRestoreForm) {
        // As with the firmware form, the configurator is handed over on each showing, not here.
        m_backupRestoreForm = new BackupRestoreForm(this);
        m_backupRestoreForm->hide();
        connect(m_backupRestoreForm, &BackupRestoreForm::backupRestoreCancelled, this,
                &DetailsWidget::backupRestoreCancelled);
    }
    return m_backupRestoreForm;
}

void DetailsWidget::showForm(QWidget* form) {
    m_ui->localAdapterGroupBox->hide();
    m_ui->actionButtonsWidget->hide();
    // Index 0 puts the form at the top of the main layout.
    m_ui->mainLayout->insertWidget(0, form);
    form->show();
}

void DetailsWidget::hideForm(QWidget* form) {
    // A form never created is still null and needs nothing.
    if (!form)
        return;
    form->hide();
    m_ui->mainLayout->removeWidget(form);
    // The adapter group returns only under the conditions updateLocalAdapterGroup shows it in,
    // with the texts it last set.
    m_ui->localAdapterGroupBox->setVisible(m_configurator && m_deviceInfo &&
                                           m_deviceInfo->hasSearchResponseInfos());
    m_ui->actionButtonsWidget->show();
}

void DetailsWidget::showModuleSettingsForm() {
    // Both are needed: the form is filled from the record, and its getter connects to the
    // configurator.
    if (!m_deviceInfo || !m_configurator)
        return;
    ChangeConfigletForm* form = moduleSettingsForm();
    // Refilled from the record on every opening, so edits left in a cancelled form are dropped.
    form->setDeviceName(m_deviceInfo->getDeviceName());
    form->setDeviceAddress(m_deviceInfo->getDeviceAddress());
    form->setProfibusAddress(m_deviceInfo->getProfibusAddress());
    showForm(form);
}

void DetailsWidget::hideModuleSettingsForm() {
    hideForm(m_moduleSettingsForm);
}

void DetailsWidget::moduleSettingsFormCancelClicked() {
    hideModuleSettingsForm();
}

void DetailsWidget::moduleSettingsFormSaveClicked() {
    const Configlet::DeviceConfigurator::ModuleSettings settings{m_moduleSettingsForm->deviceName(),
                                                                 m_moduleSettingsForm->deviceAddress(),
                                                                 m_moduleSettingsForm->profibusAddress()};
    // False means the request never started; otherwise the result arrives through the signals
    // connected in moduleSettingsForm, and the form stays open until then.
    if (!m_configurator->changeModuleSettings(settings))
        showErrorMessage();
}

void DetailsWidget::requestNetwortConfiguration() {
    if (!m_deviceInfo || !m_configurator)
        return;
    // Disconnecting first keeps repeated clicks from stacking connections, which would otherwise
    // show the form or the failure message once for every click so far.
    disconnect(m_configurator, &Configlet::DeviceConfigurator::networkConfigurationReceived, this,
               &DetailsWidget::showNetworkConfigurationForm);
    disconnect(m_configurator, &Configlet::DeviceConfigurator::fetchingNetworkConfigurationFailed, this,
               &DetailsWidget::showFetchingNetworkConfigurationFailedMessage);
    connect(m_configurator, &Configlet::DeviceConfigurator::networkConfigurationReceived, this,
            &DetailsWidget::showNetworkConfigurationForm);
    connect(m_configurator, &Configlet::DeviceConfigurator::fetchingNetworkConfigurationFailed, this,
            &DetailsWidget::showFetchingNetworkConfigurationFailedMessage);
    // A request that cannot start emits nothing, so the message is shown here.
    if (!m_configurator->fetchNetworkConfiguration())
        showFetchingNetworkConfigurationFailedMessage();
}

void DetailsWidget::showFetchingNetworkConfigurationFailedMessage() {
    showMessage(QMessageBox::Warning, tr("Warning"), tr("Network configuration could not be fetched."));
}

void DetailsWidget::showNetworkConfigurationForm(
    const Configlet::DeviceConfigurator::NetworkConfiguration& configuration) {
    // The configuration arrives later; if the record was cleared meanwhile, it is ignored.
    if (!m_deviceInfo)
        return;
    NetworkConfigurationForm* form = networkConfigurationForm();
    form->setIpAssignment(configuration.ipAssignment);
    form->setIpAddress(configuration.ipAddress);
    form->setSubnetMask(configuration.subnetMask);
    form->setGateway(configuration.gateway);
    // Re-enables a form left disabled by an earlier save.
    form->setEnabled(true);
    showForm(form);
}

void DetailsWidget::hideNetworkConfigurationForm() {
    hideForm(m_networkConfigurationForm);
}

void DetailsWidget::networkConfigurationFormCancelClicked() {
    hideNetworkConfigurationForm();
}

void DetailsWidget::networkConfigurationFormSaveClicked() {
    NetworkConfigurationForm* form = m_networkConfigurationForm;
    Configlet::DeviceConfigurator::NetworkConfiguration configuration;
    configuration.ipAssignment = form->ipAssignment();
    // Only a static assignment carries addresses, and only those are checked; any other assignment
    // sends default-constructed address fields.
    if (configuration.ipAssignment == Configlet::DeviceConfigurator::STATIC_ASSIGNMENT) {
        configuration.ipAddress = form->ipAddress();
        configuration.subnetMask = form->subnetMask();
        configuration.gateway = form->gateway();
        const NetworkAddressRules::Verdict verdict =
            NetworkAddressRules::checkStaticConfiguration(configuration);
        // Any verdict but Accepted stops here with its message, and nothing is sent.
        if (verdict != NetworkAddressRules::Accepted) {
            showMessage(QMessageBox::Warning, tr("Warning"),
                        NetworkAddressRules::message(verdict, configuration.ipAddress));
            return;
        }
    }
    // Disabled while the change is pending: the failure signal enables it again and the success
    // signal closes it. On a false return it stays enabled.
    if (m_configurator->changeNetworkConfiguration(configuration))
        form->setEnabled(false);
    else
        showErrorMessage();
}

void DetailsWidget::onNetworkConfigurationChangeFailed() {
    // The form exists here, as this slot is connected only when the form is created.
    m_networkConfigurationForm->setEnabled(true);
}

void DetailsWidget::showFirmwareUpdateForm() {
    if (!m_deviceInfo || !m_configurator)
        return;
    FirmwareUpdateForm* form = firmwareUpdateForm();
    // Handed the configurator on every opening, so it always works with the current one.
    form->setDeviceConfigurator(m_configurator);
    showForm(form);
}

void DetailsWidget::hideFirmwareUpdateForm() {
    hideForm(m_firmwareUpdateForm);
}

void DetailsWidget::firmwareUpdateCancelled() {
    hideFirmwareUpdateForm();
}

// A finished update closes the form just as a cancel does.
void DetailsWidget::firmwareUpdateFinished() {
    hideFirmwareUpdateForm();
}

void DetailsWidget::showBackupRestoreForm() {
    if (!m_deviceInfo || !m_configurator)
        return;
    BackupRestoreForm* form = backupRestoreForm();
    form->setDeviceConfigurator(m_configurator);
    showForm(form);
}

void DetailsWidget::hideBackupRestoreForm() {
    hideForm(m_backupRestoreForm);
}

void DetailsWidget::backupRestoreCancelled() {
    hideBackupRestoreForm();
}

void DetailsWidget::showSuccessMessage() {
    showMessage(QMessageBox::Information, tr("Information"),
                tr("Device configuration changed successfully."));
}

void DetailsWidget::showErrorMessage() {
    showMessage(QMessageBox::Warning, tr("Warning"), tr("Device configuration could not be changed."));
}

void DetailsWidget::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
    PlainMessageBox::show(this, icon, title, text);
}

} // namespace quorix::DeviceConfigurator
