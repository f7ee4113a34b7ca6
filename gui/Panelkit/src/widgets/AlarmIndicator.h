#ifndef PANELKIT_WIDGETS_ALARMINDICATOR_H
#define PANELKIT_WIDGETS_ALARMINDICATOR_H

#include "panelkit/panelkit_export.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace quorix::Application {
class AlarmCenter;
}

namespace quorix::Panelkit {

// The header's alarm button: the number of unacknowledged alarms, in amber for warnings and red once an
// alarm is among them, blinking while any is unacknowledged.
class PANELKIT_EXPORT AlarmIndicator : public QPushButton {
    Q_OBJECT

public:
    static constexpr int BLINK_INTERVAL_MS = 500;
    static const QColor WarningColour;
    static const QColor AlarmColour;

    explicit AlarmIndicator(QWidget* parent = nullptr);

    // Null shows no count.
    void setAlarmCenter(Application::AlarmCenter* center);
    // The colour the indicator shows between blinks; invalid when no alarm is unacknowledged.
    QColor stateColour() const { return m_colour; }
    bool isBlinking() const { return m_blink.isActive(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void applyColour(bool lit);

    QPointer<Application::AlarmCenter> m_center;
    QTimer m_blink;
    QColor m_colour;
    bool m_lit = false;
};

} // namespace quorix::Panelkit

#endif
