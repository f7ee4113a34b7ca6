/*
 * Holds back user input aimed at the control or any of its descendant widgets until the state
 * reaches Enabled; events for other objects pass. The owner moves the state with beginEnabling,
 * setEnabled and setDisabled, and installs the filter on the application so it sees all events.
 */
#include "EnableActiveXEventFilter.h"

#include <QEvent>
#include <QWidget>

// The control is also the QObject parent, so the filter is destroyed with it.
EnableActiveXEventFilter::EnableActiveXEventFilter(QWidget* control)
    : QObject(control)
    , m_control(control) {}

void EnableActiveXEventFilter::beginEnabling() {
    if (m_state == Disabled)
        m_state = Enabling;
}

void EnableActiveXEventFilter::setEnabled() {
    m_state = Enabled;
}

void EnableActiveXEventFilter::setDisabled() {
    m_state = Disabled;
}

bool EnableActiveXEventFilter::isInsideControl(QObject* object) const {
    const QWidget* widget = qobject_cast<QWidget*>(object);
    // Non-widget objects never count as inside; a child widget counts through isAncestorOf.
    return widget && (widget == m_control || m_control->isAncestorOf(widget));
}

bool EnableActiveXEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (passesInput())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        if (!isInsideControl(watched))
            return false;
        // Accepting and returning true stops delivery, so neither the control nor its children
        // react to this input.
        event->accept();
        return true;
    case QEvent::Enter:
    case QEvent::Leave:
        // Enter and Leave are only dropped for a widget named CAreaWidget inside the control, and
        // without being accepted.
        return isInsideControl(watched) && watched->objectName() == QLatin1String("CAreaWidget");
    default:
        return false;
    }
}
