/*
 * Fills the status line's four labels from the controller's current unit, its rights manager and
 * the idle logout. A one-second ticker runs only while the bar is shown. Each tick works out the
 * datagram rate as the difference between two readings of the unit's counter, then refreshes the
 * data age, the clock and the access level. restartRate drops the stored count, so the next tick
 * only takes a new baseline; this happens on a new controller, a change of unit, each show, and
 * every tick without a connected unit.
 */
#include "widgets/PanelStatusBar.h"

#include "core/GuiController.h"
#include "core/IdleLogout.h"
#include "device/Device.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTime>

namespace quorix::Panelkit {

using Application::Device;
using Application::RightsManager;

namespace {
// The rate is the count difference per tick, so the "/s" in its text holds only while this stays
// one second.
constexpr int tickMs = 1000;
} // namespace

PanelStatusBar::PanelStatusBar(QWidget* parent)
    : QFrame(parent)
    , m_dataAge(new QLabel(this))
    , m_dataRate(new QLabel(this))
    , m_clock(new QLabel(this))
    , m_accessLevel(new QLabel(this)) {
    setObjectName(QStringLiteral("statusBar"));
    setFrameShape(QFrame::StyledPanel);
    m_dataAge->setObjectName(QStringLiteral("statusDataAge"));
    m_dataRate->setObjectName(QStringLiteral("statusDataRate"));
    m_clock->setObjectName(QStringLiteral("statusClock"));
    m_accessLevel->setObjectName(QStringLiteral("statusAccessLevel"));
    auto* row = new QHBoxLayout(this);
    // as wide as the header's and the footer's, so that the texts stay clear of a host's edge strips
    const int side = style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 3;
    row->setContentsMargins(side, 2, side, 2);
    row->addWidget(m_dataAge);
    row->addWidget(m_dataRate);
    row->addStretch();
    row->addWidget(m_accessLevel);
    row->addWidget(m_clock);
    m_ticker.setInterval(tickMs);
    connect(&m_ticker, &QTimer::timeout, this, &PanelStatusBar::tick);
}

PanelStatusBar::~PanelStatusBar() = default;

void PanelStatusBar::setController(GuiController* controller) {
    // Drops every connection from the old controller to this bar, so a replaced controller no
    // longer triggers refreshes.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        connect(m_controller, &GuiController::accessLevelChanged, this, &PanelStatusBar::refresh);
        connect(m_controller, &GuiController::currentDeviceChanged, this, &PanelStatusBar::restartRate);
    }
    // Also runs for a null controller, which leaves the data age and access level empty.
    restartRate();
}

void PanelStatusBar::setIdleLogout(const IdleLogout* logout) {
    m_idleLogout = logout;
    refresh();
}

void PanelStatusBar::retranslateUi() {
    refresh();
}

void PanelStatusBar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    m_ticker.start();
    // A count stored before the bar was hidden would spread the datagrams of the hidden time over
    // one tick, so the measurement starts again.
    restartRate();
}

void PanelStatusBar::hideEvent(QHideEvent* event) {
    m_ticker.stop();
    QFrame::hideEvent(event);
}

void PanelStatusBar::restartRate() {
    m_haveLastDatagrams = false;
    // This text stays until the second tick after a restart, because the first tick only stores
    // the baseline.
    m_dataRate->setText(tr("measuring data rate\u2026"));
    refresh();
}

void PanelStatusBar::tick() {
    const QSharedPointer<Device> device = m_controller ? m_controller->currentDevice() : nullptr;
    if (!device || !device->isConnected()) {
        restartRate();
        return;
    }
    // Counts of 1000 and then 1250 one tick apart show "250 datagrams/s".
    const quint64 datagrams = device->datagramsReceived();
    // a new connection starts its count again: that tick only takes the new count
    if (m_haveLastDatagrams && datagrams >= m_lastDatagrams)
        m_dataRate->setText(tr("%1 datagrams/s").arg(QLocale().toString(datagrams - m_lastDatagrams)));
    // Stored even when the count fell, so the tick after a reconnect measures against the new
    // connection's count.
    m_lastDatagrams = datagrams;
    m_haveLastDatagrams = true;
    refresh();
}

void PanelStatusBar::refresh() {
    const QLocale locale;
    const QSharedPointer<Device> device = m_controller ? m_controller->currentDevice() : nullptr;
    const bool connected = device && device->isConnected();
    // A rate is only meaningful for a connected unit, so it is hidden otherwise.
    m_dataRate->setVisible(connected);
    if (!device)
        m_dataAge->clear();
    else if (!connected)
        m_dataAge->setText(tr("no data"));
    else
        m_dataAge->setText(tr("last data %1 s ago").arg(locale.toString(device->silentSeconds())));
    m_clock->setText(locale.toString(QTime::currentTime(), QStringLiteral("HH:mm:ss")));
    const RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    if (!rights) {
        m_accessLevel->clear();
        return;
    }
    const QString level = rights->accessLevelName(m_controller->currentAccessLevel());
    // Rounds the idle time up to whole minutes at 60000 to a minute: 90000 gives (90000 + 59999) /
    // 60000 = 2, and 0 stays 0.
    const int idleMinutes = m_idleLogout ? (m_idleLogout->idleTime() + 59999) / 60000 : 0;
    // The return hint only makes sense when the current level differs from the start-up level and
    // the idle logout has a positive time.
    if (idleMinutes > 0 && m_controller->currentAccessLevel() != rights->startUpAccessLevel())
        m_accessLevel->setText(tr("%1 (back to %2 after %n min without use)", nullptr, idleMinutes)
                                   .arg(level, rights->accessLevelName(rights->startUpAccessLevel())));
    else
        m_accessLevel->setText(level);
}

} // namespace quorix::Panelkit
