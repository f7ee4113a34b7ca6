#ifndef PANELKIT_WIDGETS_PANELSTATUSBAR_H
#define PANELKIT_WIDGETS_PANELSTATUSBAR_H

#include "panelkit/panelkit_export.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace quorix::Panelkit {

class GuiController;
class IdleLogout;

// The line at the bottom of every page: the age of the current unit's last data, its datagram rate, the
// clock and the access level, refreshed once a second while shown.
class PANELKIT_EXPORT PanelStatusBar : public QFrame {
    Q_OBJECT

public:
    explicit PanelStatusBar(QWidget* parent = nullptr);
    ~PanelStatusBar() override;

    void setController(GuiController* controller);
    // Shown beside the access level while it is on.
    void setIdleLogout(const IdleLogout* logout);
    void retranslateUi();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void refresh();
    void restartRate();

    QPointer<GuiController> m_controller;
    QPointer<const IdleLogout> m_idleLogout;
    QLabel* m_dataAge;
    QLabel* m_dataRate;
    QLabel* m_clock;
    QLabel* m_accessLevel;
    QTimer m_ticker;
    // The current unit's datagram count at the last tick; the rate is the difference.
    quint64 m_lastDatagrams = 0;
    bool m_haveLastDatagrams = false;
};

} // namespace quorix::Panelkit

#endif
