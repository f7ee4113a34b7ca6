/*
 * Shows the current unit's identification as form rows above Connect, Disconnect and Close
 * buttons. refresh rebuilds every row, button text and enabled state from the controller's current
 * device. It runs at construction, whenever the controller reports a device or access-level
 * change, and on a language change. Connect and Disconnect act on whichever device is current at
 * click time. Both are enabled only when a device exists and the access level grants ConnectUnits.
 * Close only emits selectionDone.
 */
#include "configuration/DeviceSettingsWidget.h"

#include "core/GuiController.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorix::Panelkit::configuration {

using Application::Device;

DeviceSettingsWidget::DeviceSettingsWidget(QWidget* parent, GuiController* controller)
    : QWidget(parent)
    , m_controller(controller)
    , m_fields(new QFormLayout)
    , m_connectButton(new QPushButton(this))
    , m_disconnectButton(new QPushButton(this))
    , m_closeButton(new QPushButton(this)) {
    setObjectName(QStringLiteral("deviceSettings"));
    setAutoFillBackground(true);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_disconnectButton->setObjectName(QStringLiteral("disconnectButton"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_connectButton, m_disconnectButton, m_closeButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addStretch();
    layout->addLayout(buttons);

    // m_controller is a QPointer, so this check also covers a controller destroyed after
    // construction.
    connect(m_connectButton, &QPushButton::clicked, this, [this] {
        if (m_controller && m_controller->currentDevice())
            m_controller->currentDevice()->activateDeviceConnection();
    });
    connect(m_disconnectButton, &QPushButton::clicked, this, [this] {
        if (m_controller && m_controller->currentDevice())
            m_controller->currentDevice()->disconnectDevice(true);
    });
    connect(m_closeButton, &QPushButton::clicked, this, &DeviceSettingsWidget::selectionDone);
    if (m_controller) {
        connect(m_controller, &GuiController::currentDeviceChanged, this, &DeviceSettingsWidget::refresh);
        connect(m_controller, &GuiController::accessLevelChanged, this, &DeviceSettingsWidget::refresh);
    }
    refresh();
}

DeviceSettingsWidget::~DeviceSettingsWidget() = default;

void DeviceSettingsWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

void DeviceSettingsWidget::refresh() {
    // Removing row 0 until none remain empties the form. removeRow deletes each row's widgets, so
    // labels from earlier refreshes do not pile up.
    while (m_fields->rowCount() > 0)
        m_fields->removeRow(0);
    // The texts are set here rather than in the constructor, so a language change retranslates
    // them.
    m_connectButton->setText(tr("Connect"));
    m_disconnectButton->setText(tr("Disconnect"));
    m_closeButton->setText(tr("Close"));
    const QSharedPointer<Device> device = m_controller ? m_controller->currentDevice() : nullptr;
    // Both buttons share this gate: without a device they stay disabled, whatever the access level
    // allows.
    const bool mayConnect = device && m_controller->can(Application::RightsManager::ConnectUnits);
    m_connectButton->setEnabled(mayConnect);
    m_disconnectButton->setEnabled(mayConnect);
    // A device without info gets the same placeholder row as no device at all.
    if (!device || !device->deviceInfo()) {
        m_fields->addRow(new QLabel(tr("No unit selected"), this));
        return;
    }
    const Scanlet::DeviceInfoPtr info = device->deviceInfo();
    const QList<QPair<QString, QString>> rows{
        {tr("Name"), device->deviceName()},
        {tr("Type"), info->getTypeLabel()},
        {tr("Article number"), info->getArticleNumber()},
        {tr("Serial number"), info->getSerialNumber()},
        {tr("Bundle version"), info->getBundleVersionString()},
        {tr("IP address"), info->getDeviceIP().toString()},
        {tr("MAC address"), info->getMacAddress()},
        {tr("Panel lock"), device->isHMILocked() ? tr("locked") : tr("free")},
    };
    for (const auto& [label, value] : rows)
        m_fields->addRow(label, new QLabel(value, this));
}

} // namespace quorix::Panelkit::configuration
