/*
 * Watches one device's link state and, while it reports no data or a lost link, fades the value
 * widgets registered with addValue and shows how long data has been missing. setDevice wires two
 * device signals to followLink. followLink decides staleness from UnitLinkState, records when
 * silence began, fades or unfades the values, and shows or hides the bar. A one-second timer,
 * running only while the bar is shown, calls showAge so the count advances on screen.
 */
#include "widgets/StaleValuesBar.h"

#include "core/UnitLinkState.h"
#include "device/Device.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPalette>

namespace quorix::Panelkit {

using Application::Device;

namespace {
// Each fade installs a fresh opacity effect; setGraphicsEffect deletes any effect the widget
// already had, so repeated calls do not stack effects.
void fadeValue(QWidget* value, bool faded) {
    // a scroll area faded as a whole loses its background; its viewport fades cleanly
    if (auto* area = qobject_cast<QAbstractScrollArea*>(value))
        value = area->viewport();
    if (!faded) {
        // deletes the effect
        value->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect;
    effect->setOpacity(StaleValuesBar::StaleOpacity);
    value->setGraphicsEffect(effect);
}
} // namespace

StaleValuesBar::StaleValuesBar(QWidget* parent)
    : QLabel(parent) {
    setObjectName(QStringLiteral("staleValuesBar"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &StaleValuesBar::showAge);
    hide();
}

StaleValuesBar::~StaleValuesBar() = default;

void StaleValuesBar::addValue(QWidget* value) {
    m_values.append(value);
    // A value registered while already stale is faded at once, so it matches the values registered
    // earlier.
    if (m_stale)
        fadeValue(value, true);
}

void StaleValuesBar::setDevice(Device* device) {
    if (device == m_device)
        return;
    // Disconnecting an invalid connection returns false and does nothing, so the first call, made
    // with no earlier device, needs no check.
    disconnect(m_aliveConnection);
    disconnect(m_stateConnection);
    m_device = device;
    // Staleness restarts for the new device, so a new device that is only Connecting does not
    // count as stale, since that case needs m_stale already true.
    m_stale = false;
    fade(false);
    if (m_device) {
        m_aliveConnection =
            connect(m_device, &Device::aliveConnectionStateChanged, this, &StaleValuesBar::followLink);
        m_stateConnection =
            connect(m_device, &Device::onConnectionStateChanged, this, &StaleValuesBar::followLink);
    }
    // Evaluates the new link at once rather than waiting for the device's next signal; a null
    // device resolves to NotConnected, which hides the bar.
    followLink();
}

int StaleValuesBar::ageSeconds() const {
    // Example: the unit had been silent 3 s when staleness began and 7500 ms have passed since, so
    // (3000 + 7500) / 1000 gives 10, truncated to whole seconds.
    return m_stale ? int((m_silentBeforeMs + m_since.elapsed()) / 1000) : 0;
}

void StaleValuesBar::followLink() {
    const UnitLinkState::State link = m_device ? UnitLinkState::of(*m_device) : UnitLinkState::NotConnected;
    // a reconnection under way keeps the values stale until data flows
    const bool stale = link == UnitLinkState::NoData || link == UnitLinkState::Lost ||
                       (link == UnitLinkState::Connecting && m_stale);
    // The start is taken only on entering the stale state, so later signals while stale keep the
    // age running. m_device is non-null here, because a null device gives NotConnected, which is
    // never stale.
    if (stale && !m_stale) {
        m_silentBeforeMs = qint64(m_device->silentSeconds()) * 1000;
        m_since.start();
    }
    if (stale != m_stale) {
        m_stale = stale;
        fade(stale);
    }
    if (m_stale) {
        // A Connecting link that is kept stale takes the Lost colour.
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText,
                         UnitLinkState::colour(link == UnitLinkState::NoData ? UnitLinkState::NoData
                                                                             : UnitLinkState::Lost));
        setPalette(colours);
        showAge();
    }
    setVisible(m_stale);
}

void StaleValuesBar::fade(bool faded) {
    for (const QPointer<QWidget>& value : std::as_const(m_values)) {
        if (value)
            fadeValue(value, faded);
    }
}

void StaleValuesBar::showAge() {
    setText(tr("No data for %1 s - the faded values are the last received")
                .arg(QLocale().toString(ageSeconds())));
}

void StaleValuesBar::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    // the age went on while the page was not shown
    showAge();
    // Started only while shown, so a hidden bar gets no timer events.
    m_ticker.start();
}

void StaleValuesBar::hideEvent(QHideEvent* event) {
    m_ticker.stop();
    QLabel::hideEvent(event);
}

void StaleValuesBar::changeEvent(QEvent* event) {
    // When not stale the bar is hidden, and showEvent rebuilds the text before it is next seen.
    if (event->type() == QEvent::LanguageChange && m_stale)
        showAge();
    QLabel::changeEvent(event);
}

} // namespace quorix::Panelkit
