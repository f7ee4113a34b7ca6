/*
 * Logs the panel out to the start-up access level after a spell without input. A single-shot timer
 * runs only while an idle time is set and the current level differs from the start-up level.
 * rearm() makes that choice whenever the controller, the idle time or the access level changes. An
 * application-wide event filter, installed only for a positive idle time, restarts the running
 * timer on input, and a timeout calls logOut().
 */
#include "core/IdleLogout.h"

#include "core/GuiController.h"

#include <QCoreApplication>
#include <QEvent>

namespace quorix::Panelkit {

using Application::RightsManager;

IdleLogout::IdleLogout(QObject* parent)
    : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IdleLogout::logOut);
}

IdleLogout::~IdleLogout() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void IdleLogout::setController(GuiController* controller) {
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &GuiController::accessLevelChanged, this, &IdleLogout::rearm);
    rearm();
}

void IdleLogout::setIdleTime(int milliseconds) {
    // Negative values are clamped to 0, which turns it off.
    m_idleMs = qMax(0, milliseconds);
    QCoreApplication* application = QCoreApplication::instance();
    if (application) {
        // Removed first, so the filter is installed at most once and is gone once the idle time is
        // 0.
        application->removeEventFilter(this);
        if (m_idleMs > 0)
            application->installEventFilter(this);
    }
    rearm();
}

bool IdleLogout::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // only a running timer is restarted: at the start-up level there is nothing to return from
        if (m_timer.isActive())
            m_timer.start();
        break;
    default:
        break;
    }
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

void IdleLogout::rearm() {
    const RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    // For example, 300000 ms at a level above start-up starts a full five-minute countdown, and a
    // level change restarts it from the full time. Without a controller or rights manager, or at
    // the start-up level, the timer stops.
    if (m_idleMs > 0 && rights && m_controller->currentAccessLevel() != rights->startUpAccessLevel())
        m_timer.start(m_idleMs);
    else
        m_timer.stop();
}

void IdleLogout::logOut() {
    RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    if (!rights)
        return;
    // loggedOut is emitted only after the level has been set.
    rights->setAccessLevel(rights->startUpAccessLevel());
    Q_EMIT loggedOut();
}

} // namespace quorix::Panelkit
