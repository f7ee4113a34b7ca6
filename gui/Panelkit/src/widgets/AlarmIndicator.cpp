/*
 * A button that shows the number of unacknowledged alarms of an AlarmCenter and blinks in the
 * colour of the worst one. refresh recomputes the text, colour and timer on each alarmsChanged,
 * language change and change of center. The blink timer toggles the colour on and off through
 * applyColour.
 */
#include "widgets/AlarmIndicator.h"

#include "alarms/AlarmCenter.h"

#include <QEvent>

namespace quorix::Panelkit {

using Application::Alarm;
using Application::AlarmCenter;

const QColor AlarmIndicator::WarningColour(0xb0, 0x70, 0x00);
const QColor AlarmIndicator::AlarmColour(0xc0, 0x20, 0x20);

AlarmIndicator::AlarmIndicator(QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("alarmIndicator"));
    setFocusPolicy(Qt::NoFocus);
    m_blink.setInterval(BLINK_INTERVAL_MS);
    connect(&m_blink, &QTimer::timeout, this, [this] { applyColour(!m_lit); });
    refresh();
}

void AlarmIndicator::setAlarmCenter(AlarmCenter* center) {
    // Drops every connection from the old center to this button.
    if (m_center)
        disconnect(m_center, nullptr, this, nullptr);
    m_center = center;
    if (m_center)
        connect(m_center, &AlarmCenter::alarmsChanged, this, &AlarmIndicator::refresh);
    refresh();
}

void AlarmIndicator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QPushButton::changeEvent(event);
}

void AlarmIndicator::refresh() {
    const int count = m_center ? m_center->unacknowledgedCount() : 0;
    setText(count > 0 ? tr("Alarms: %1").arg(count) : tr("No alarms"));
    // No alarms gives an invalid colour. An unacknowledged alarm of Alarm severity gives the alarm
    // colour; anything less severe gives the warning colour.
    m_colour = count == 0                                                  ? QColor()
               : m_center->worstUnacknowledged() == Alarm::Severity::Alarm ? AlarmColour
                                                                           : WarningColour;
    // Starting the timer only when it is idle keeps the blink rhythm steady across repeated
    // refreshes.
    if (count > 0 && !m_blink.isActive())
        m_blink.start();
    else if (count == 0)
        m_blink.stop();
    // Each refresh shows the button lit at once, whatever the blink phase was.
    applyColour(count > 0);
}

void AlarmIndicator::applyColour(bool lit) {
    m_lit = lit;
    // An empty style sheet restores the button's default look, both when unlit and when there are
    // no alarms.
    setStyleSheet(
        lit && m_colour.isValid()
            ? QStringLiteral("QPushButton { background-color: %1; color: white; font-weight: bold; }")
                  .arg(m_colour.name())
            : QString());
}

} // namespace quorix::Panelkit
