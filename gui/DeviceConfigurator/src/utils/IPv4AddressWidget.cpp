/*
 * Builds an IPv4 entry from four spin boxes separated by dot labels. Every value change in any box
 * is forwarded as ipAddressChanged, and an event filter on the boxes turns a typed period into a
 * move to the next box. The address is read and written as a 32-bit value, with the most
 * significant byte in the first box.
 */
#include "utils/IPv4AddressWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace quorix::DeviceConfigurator::utils {

IPv4AddressWidget::IPv4AddressWidget(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setObjectName(QStringLiteral("dot%1").arg(i));
            dot->setMaximumWidth(5);
            layout->addWidget(dot);
        }
        auto* byte = new QSpinBox(this);
        byte->setObjectName(QStringLiteral("ipByte%1").arg(i + 1));
        byte->setRange(0, 255);
        byte->setButtonSymbols(QAbstractSpinBox::NoButtons);
        byte->setAlignment(Qt::AlignRight);
        byte->installEventFilter(this);
        // Setting a whole address emits this once for each box that changes, up to four times.
        connect(byte, &QSpinBox::valueChanged, this, &IPv4AddressWidget::ipAddressChanged);
        layout->addWidget(byte);
        m_bytes[i] = byte;
    }
    setFocusProxy(m_bytes.front());
}

IPv4AddressWidget::~IPv4AddressWidget() = default;

QHostAddress IPv4AddressWidget::ipAddress() const {
    quint32 value = 0;
    // Example: 192, 168, 149 and 1 fold to 0xC0A89501.
    for (const QSpinBox* byte : m_bytes)
        value = (value << 8) | quint32(byte->value());
    return QHostAddress(value);
}

QSize IPv4AddressWidget::minimumSizeHint() const {
    const QSize field = m_bytes.front()->sizeHint();
    // Counts four fields only; the dot labels and spacing are left out.
    return QSize(4 * field.width(), field.height());
}

void IPv4AddressWidget::setIpAddress(const QHostAddress& ipAddress) {
    // A non-IPv4 address gives 0, so the boxes show 0.0.0.0.
    const quint32 value = ipAddress.toIPv4Address();
    for (std::size_t i = 0; i < m_bytes.size(); ++i)
        m_bytes[i]->setValue(int((value >> (8 * (3 - i))) & 0xFF));
}

void IPv4AddressWidget::setIpAddress(const QString& ipAddress) {
    // Four decimal numbers only: none of the short, octal or hexadecimal forms QHostAddress also reads.
    const QStringList parts = ipAddress.split(QLatin1Char('.'));
    if (parts.size() != int(m_bytes.size()))
        return;
    quint32 value = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 10);
        // The digit check rejects signs and spaces, and the length check rejects forms like 0001.
        // An empty part fails toUInt.
        const bool digitsOnly = std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
        if (!ok || !digitsOnly || part.size() > 3 || byte > 255)
            return;
        value = (value << 8) | byte;
    }
    // Nothing is set until all four parts pass, so a bad text never changes just part of the
    // address.
    setIpAddress(QHostAddress(value));
}

bool IPv4AddressWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Period) {
        for (std::size_t i = 0; i + 1 < m_bytes.size(); ++i) {
            if (watched == m_bytes[i]) {
                m_bytes[i + 1]->setFocus(Qt::TabFocusReason);
                m_bytes[i + 1]->selectAll();
                return true;
            }
        }
        // A period typed in the last box is swallowed too, so it never reaches the spin box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorix::DeviceConfigurator::utils
