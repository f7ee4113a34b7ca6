#ifndef DEVICECONFIGURATOR_CHANGECONFIGLETFORM_H
#define DEVICECONFIGURATOR_CHANGECONFIGLETFORM_H

#include <QWidget>

#include <memory>

namespace Ui {
class ChangeConfigletForm;
}

namespace quorix::DeviceConfigurator {

// Collects a unit's module settings: name, address and profibus address. Values outside a field's range
// are clamped by the field; the name takes at most 20 characters and 32 bytes of UTF-8, the width of the
// unit's name field.
class ChangeConfigletForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxNameLength = 20;
    static constexpr int maxNameBytes = 32;

    explicit ChangeConfigletForm(QWidget* parent = nullptr);
    ~ChangeConfigletForm() override;

    QString deviceName() const;
    void setDeviceName(const QString& name);
    quint16 deviceAddress() const;
    void setDeviceAddress(quint16 address);
    // 0 while the profibus field is hidden.
    quint16 profibusAddress() const;
    // 0 hides the profibus field and its label; another value shows both with it.
    void setProfibusAddress(quint16 address);

Q_SIGNALS:
    void saveClicked();
    void abortClicked();

private:
    std::unique_ptr<Ui::ChangeConfigletForm> m_ui;
};

} // namespace quorix::DeviceConfigurator

#endif
