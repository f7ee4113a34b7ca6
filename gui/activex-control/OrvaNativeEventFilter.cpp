/*
 * On X11, a mouse button press on a native window that belongs to an OrvaOcx or to a descendant of
 * one activates that control's top-level window. The event is always passed on.
 */
#include "OrvaNativeEventFilter.h"

#include "OrvaOcx.h"

#include <QWidget>

#include <xcb/xcb.h>

bool OrvaNativeEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of response_type marks events sent by another client, so masking it lets
    // synthetic presses count too.
    if ((event->response_type & 0x7f) != XCB_BUTTON_PRESS)
        return false;
    const auto* press = static_cast<const xcb_button_press_event_t*>(message);
    // Walks from the widget owning the pressed window up through its parents until it finds a
    // control.
    for (QWidget* widget = QWidget::find(WId(press->event)); widget; widget = widget->parentWidget()) {
        if (qobject_cast<OrvaOcx*>(widget)) {
            widget->window()->activateWindow();
            break;
        }
    }
    return false;
}
