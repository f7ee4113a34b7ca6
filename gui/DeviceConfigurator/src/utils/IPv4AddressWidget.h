#ifndef DEVICECONFIGURATOR_UTILS_IPV4ADDRESSWIDGET_H
#define DEVICECONFIGURATOR_UTILS_IPV4ADDRESSWIDGET_H

#include <QHostAddress>
#include <QWidget>

#include <array>

class QSpinBox;

namespace quorix::DeviceConfigurator::utils {

// Entry of an IPv4 address as four numbers from 0 to 255. A "." typed in a number moves on to the next.
class IPv4AddressWidget : public QWidget {
    Q_OBJECT

public:
    explicit IPv4AddressWidget(QWidget* parent = nullptr);
    ~IPv4AddressWidget() override;

    // The address of the four numbers; never null (all zeros give 0.0.0.0).
    QHostAddress ipAddress() const;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // The four bytes of the IPv4 value, most significant first.
    void setIpAddress(const QHostAddress& ipAddress);
    // A text that is not four decimal numbers from 0 to 255 with dots between leaves the numbers as they are.
    void setIpAddress(const QString& ipAddress);

Q_SIGNALS:
    // Whenever any of the four numbers changes.
    void ipAddressChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QSpinBox*, 4> m_bytes{};
};

} // namespace quorix::DeviceConfigurator::utils

#endif
