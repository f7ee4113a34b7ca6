/*
 * Edits a unit's IP assignment, address, subnet mask and gateway in widgets that the getters and
 * setters read and write directly. The mask is shown both in dotted notation and as a /prefix
 * link; each mask change refreshes the link, and clicking it asks for a prefix and writes the mask
 * back. A menu built once at construction lists the IPv4 subnets of this machine's interfaces, and
 * choosing one rewrites the mask and the address.
 */
#include "NetworkConfigurationForm.h"

#include "ui_NetworkConfigurationForm.h"

#include <configlet/NetworkAddressRules.h>

#include <QInputDialog>
#include <QMenu>
#include <QNetworkInterface>

namespace quorix::DeviceConfigurator {

using Configlet::NetworkAddressRules;

namespace {

// Offered in the prefix dialog when the current mask has no valid prefix.
constexpr int defaultPrefixLength = 24;

} // namespace

NetworkConfigurationForm::NetworkConfigurationForm(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::NetworkConfigurationForm>()) {
    m_ui->setupUi(this);
    buildApplySubnetMenu();
    connect(m_ui->ipAssignmentStaticRadioButton, &QRadioButton::toggled, this,
            &NetworkConfigurationForm::ipAssignmentChanged);
    connect(m_ui->subnetMaskEdit, &utils::IPv4AddressWidget::ipAddressChanged, this,
            &NetworkConfigurationForm::updateSubnetMaskPrefixFromIpNotation);
    connect(m_ui->subnetMaskPrefixLabel, &QLabel::linkActivated, this,
            &NetworkConfigurationForm::showSubnetMaskPrefixInputDialog);
    connect(m_ui->submitButton, &QPushButton::clicked, this, &NetworkConfigurationForm::saveClicked);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &NetworkConfigurationForm::abortClicked);
}

NetworkConfigurationForm::~NetworkConfigurationForm() = default;

Configlet::DeviceConfigurator::IpAssignment NetworkConfigurationForm::ipAssignment() const {
    return m_ui->ipAssignmentStaticRadioButton->isChecked() ? Configlet::DeviceConfigurator::STATIC_ASSIGNMENT
                                                            : Configlet::DeviceConfigurator::DHCP_ASSIGNMENT;
}

void NetworkConfigurationForm::setIpAssignment(Configlet::DeviceConfigurator::IpAssignment assignment) {
    const bool dhcp = assignment == Configlet::DeviceConfigurator::DHCP_ASSIGNMENT;
    if (dhcp)
        m_ui->ipAssignmentDhcpRadioButton->setChecked(true);
    else
        m_ui->ipAssignmentStaticRadioButton->setChecked(true);
    // The choice itself is shown only for DHCP: for a static unit the label and both buttons are
    // hidden and only the static fields show.
    m_ui->ipAssignmentLabel->setVisible(dhcp);
    m_ui->ipAssignmentDhcpRadioButton->setVisible(dhcp);
    m_ui->ipAssignmentStaticRadioButton->setVisible(dhcp);
    // Called directly because setChecked on an already checked button emits no toggled, so the
    // fields would not follow.
    ipAssignmentChanged();
}

QHostAddress NetworkConfigurationForm::ipAddress() const {
    return m_ui->ipAddressEdit->ipAddress();
}

void NetworkConfigurationForm::setIpAddress(const QHostAddress& address) {
    m_ui->ipAddressEdit->setIpAddress(address);
}

QHostAddress NetworkConfigurationForm::subnetMask() const {
    return m_ui->subnetMaskEdit->ipAddress();
}

void NetworkConfigurationForm::setSubnetMask(const QHostAddress& mask) {
    m_ui->subnetMaskEdit->setIpAddress(mask);
    updateSubnetMaskPrefixFromIpNotation();
}

QHostAddress NetworkConfigurationForm::gateway() const {
    return m_ui->gatewayEdit->ipAddress();
}

void NetworkConfigurationForm::setGateway(const QHostAddress& address) {
    m_ui->gatewayEdit->setIpAddress(address);
}

void NetworkConfigurationForm::ipAssignmentChanged() {
    const bool isStatic = m_ui->ipAssignmentStaticRadioButton->isChecked();
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->ipAddressLabel), static_cast<QWidget*>(m_ui->ipAddressEdit),
          static_cast<QWidget*>(m_ui->subnetMaskLabel), static_cast<QWidget*>(m_ui->subnetMaskEdit),
          static_cast<QWidget*>(m_ui->subnetMaskPrefixLabel), static_cast<QWidget*>(m_ui->subnetToolButton),
          static_cast<QWidget*>(m_ui->gatewayLabel), static_cast<QWidget*>(m_ui->gatewayEdit)})
        widget->setVisible(isStatic);
}

void NetworkConfigurationForm::updateSubnetMaskPrefixFromIpNotation() {
    const int length = NetworkAddressRules::prefixLength(subnetMask());
    // A result of 0 or less is shown as invalid.
    const QString link = length > 0 ? QStringLiteral("/%1").arg(length) : tr("invalid");
    // Written as a link so that clicking the label emits linkActivated, which opens the prefix
    // dialog.
    m_ui->subnetMaskPrefixLabel->setText(QStringLiteral("<a href='#'>%1</a>").arg(link));
}

void NetworkConfigurationForm::showSubnetMaskPrefixInputDialog() {
    const int current = NetworkAddressRules::prefixLength(subnetMask());
    const int start = current > 0 ? current : defaultPrefixLength;
    bool ok = false;
    // Range 1 to 32; cancelling reapplies the start value, so with an invalid mask even a cancel
    // sets the mask from prefix 24.
    const int length =
        QInputDialog::getInt(this, tr("Subnet Mask"), tr("Enter subnet mask prefix:"), start, 1, 32, 1, &ok);
    setSubnetMask(NetworkAddressRules::subnetMaskFromPrefixLength(ok ? length : start));
}

void NetworkConfigurationForm::applySubnetFromLocalNetworkInterface(QAction* action) {
    if (action == nullptr)
        return;
    // The heading actions carry interface names and are disabled; a text that does not parse gives
    // a non-IPv4 address and is ignored.
    const auto [network, length] = QHostAddress::parseSubnet(action->text());
    if (network.protocol() != QAbstractSocket::IPv4Protocol || length < 1 || length > 32)
        return;
    // The new address is computed from the current address and mask before the mask is replaced.
    const QHostAddress address = NetworkAddressRules::applySubnet(ipAddress(), subnetMask(), network, length);
    setSubnetMask(NetworkAddressRules::subnetMaskFromPrefixLength(length));
    setIpAddress(address);
}

void NetworkConfigurationForm::buildApplySubnetMenu() {
    // Parented to the tool button, which owns and deletes it.
    auto* menu = new QMenu(m_ui->subnetToolButton);
    QMenu* applySubnet = menu->addMenu(tr("Apply subnet"));
    bool first = true;
    // Read once: interfaces that appear later are not listed.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        QStringList subnets;
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const int length = entry.prefixLength();
            // Only IPv4 entries with a prefix from 1 to 32, the same range
            // applySubnetFromLocalNetworkInterface checks.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && length >= 1 && length <= 32)
                subnets << QStringLiteral("%1/%2").arg(entry.ip().toString()).arg(length);
        }
        // Interfaces without such an entry get no heading.
        if (subnets.isEmpty())
            continue;
        // Separators go between groups, never before the first.
        if (!first)
            applySubnet->addSeparator();
        first = false;
        applySubnet->addAction(networkInterface.humanReadableName())->setEnabled(false);
        for (const QString& subnet : std::as_const(subnets))
            applySubnet->addAction(subnet);
    }
    // The submenu's triggered signal delivers whichever subnet action was chosen.
    connect(applySubnet, &QMenu::triggered, this,
            &NetworkConfigurationForm::applySubnetFromLocalNetworkInterface);
    m_ui->subnetToolButton->setMenu(menu);
}

} // namespace quorix::DeviceConfigurator
