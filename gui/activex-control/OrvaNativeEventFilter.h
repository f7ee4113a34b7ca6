#ifndef ORVA_ORVANATIVEEVENTFILTER_H
#define ORVA_ORVANATIVEEVENTFILTER_H

#include <QAbstractNativeEventFilter>

// Shared by every control: on X11 a button press in a control's window activates the control's
// top-level window, which a window manager would otherwise do. It never swallows an event.
class OrvaNativeEventFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

#endif
