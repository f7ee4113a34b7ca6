#ifndef PANELKIT_CORE_IDLELOGOUT_H
#define PANELKIT_CORE_IDLELOGOUT_H

#include "panelkit/panelkit_export.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace quorix::Panelkit {

class GuiController;

// Returns the panel to the start-up access level once nobody has touched it for the idle time. Presses,
// keys, wheel turns and touches anywhere in the program count as use; mouse moves do not.
class PANELKIT_EXPORT IdleLogout : public QObject {
    Q_OBJECT

public:
    // The settings group and key of the idle time in minutes; 0 or missing is off.
    static constexpr const char* SettingsGroup = "Panelkit";
    static constexpr const char* SettingsKey = "IdleLogoutMinutes";

    explicit IdleLogout(QObject* parent = nullptr);
    ~IdleLogout() override;

    void setController(GuiController* controller);
    // 0 turns it off.
    void setIdleTime(int milliseconds);
    int idleTime() const { return m_idleMs; }

Q_SIGNALS:
    void loggedOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rearm();
    void logOut();

    QPointer<GuiController> m_controller;
    QTimer m_timer;
    int m_idleMs = 0;
};

} // namespace quorix::Panelkit

#endif
