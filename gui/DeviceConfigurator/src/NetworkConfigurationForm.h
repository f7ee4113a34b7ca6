#ifndef DEVICECONFIGURATOR_NETWORKCONFIGURATIONFORM_H
#define DEVICECONFIGURATOR_NETWORKCONFIGURATIONFORM_H

#include <configlet/DeviceConfigurator.h>

#include <QHostAddress>
#include <QWidget>

#include <memory>

class QAction;

namespace Ui {
class NetworkConfigurationForm;
}

namespace quorix::DeviceConfigurator {

// Collects a unit's network configuration: the assignment, and for static assignment the address, the
// subnet mask (also as a prefix length through the link beside it) and the gateway. The wrench button's
// "Apply subnet" menu moves the address into the network of a local interface.
class NetworkConfigurationForm : public QWidget {
    Q_OBJECT

public:
    explicit NetworkConfigurationForm(QWidget* parent = nullptr);
    ~NetworkConfigurationForm() override;

    Configlet::DeviceConfigurator::IpAssignment ipAssignment() const;
    // DHCP offers both choices; a unit reported static can only be given another static configuration.
    void setIpAssignment(Configlet::DeviceConfigurator::IpAssignment assignment);
    QHostAddress ipAddress() const;
    void setIpAddress(const QHostAddress& address);
    QHostAddress subnetMask() const;
    void setSubnetMask(const QHostAddress& mask);
    QHostAddress gateway() const;
    void setGateway(const QHostAddress& address);

Q_SIGNALS:
    void saveClicked();
    void abortClicked();

private Q_SLOTS:
    void ipAssignmentChanged();
    void updateSubnetMaskPrefixFromIpNotation();
    void showSubnetMaskPrefixInputDialog();
    void applySubnetFromLocalNetworkInterface(QAction* action);

private:
    void buildApplySubnetMenu();

    std::unique_ptr<Ui::NetworkConfigurationForm> m_ui;
};

} // namespace quorix::DeviceConfigurator

#endif
