/*
 * Folds a device's connection state and keep-alive result into one of five link states. It gives
 * each state a colour from a table and a round icon painted in that colour. The colour table and
 * the icon array are both indexed by the enum's value, so their entries must follow the enum's
 * order.
 */
#include "core/UnitLinkState.h"

#include "device/Device.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace quorix::Panelkit {

using Application::Device;

namespace {
// Relies on Lost being the last enumerator; a state added after it would fall outside both arrays.
constexpr int stateCount = UnitLinkState::Lost + 1;
constexpr int iconSize = 12;

const std::array<QColor, stateCount> stateColours = {
    QColor(0x80, 0x80, 0x80), // not connected
    QColor(0x30, 0x70, 0xb0), // connecting
    QColor(0x1e, 0x8a, 0x3c), // connected
    QColor(0xb0, 0x70, 0x00), // no data
    QColor(0xc0, 0x20, 0x20), // lost
};

QIcon dotIcon(const QColor& colour) {
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    // The ellipse is inset by one pixel, 10x10 at (1,1), so its antialiased outline stays inside
    // the 12x12 pixmap.
    painter.drawEllipse(QRectF(1, 1, iconSize - 2, iconSize - 2));
    return QIcon(pixmap);
}
} // namespace

// Initial and manual disconnection, and any value the switch does not list, all end as
// NotConnected.
UnitLinkState::State UnitLinkState::of(const Device& device) {
    switch (device.getConnectState()) {
    case Device::eConnected:
        // connected only while data flows
        return device.isConnectionAlive() ? Connected : NoData;
    case Device::eConnecting:
        return Connecting;
    case Device::eDisconnected_broken:
        return Lost;
    case Device::eDisconnected_initial:
    case Device::eDisconnected_manual:
        break;
    }
    return NotConnected;
}

QColor UnitLinkState::colour(State state) {
    // at() throws std::out_of_range for a value outside 0 to Lost instead of reading past the
    // table.
    return stateColours.at(size_t(state));
}

QIcon UnitLinkState::icon(State state) {
    // Painted once per state, on first use in the GUI thread.
    static const std::array<QIcon, stateCount> icons = [] {
        std::array<QIcon, stateCount> made;
        for (size_t index = 0; index < made.size(); ++index)
            made[index] = dotIcon(stateColours[index]);
        return made;
    }();
    return icons.at(size_t(state));
}

} // namespace quorix::Panelkit
