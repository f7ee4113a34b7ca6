#ifndef PANELKIT_WIDGETS_MONITORINGCONTROL_H
#define PANELKIT_WIDGETS_MONITORINGCONTROL_H

#include "panelkit/panelkit_export.h"

#include <QGroupBox>
#include <QPointer>
#include <QTimer>

#include <memory>

class QPushButton;

namespace quorix::Application {
class DataMonitoringModule;
} // namespace quorix::Application

namespace quorix::Panelkit {

class MessageBar;
class SetNumberSpinBox;

// The operator's control of one monitoring module: a switch of its active set (among the sets the unit
// reported, once known), after a confirmation, and
// the start or stop of its supervision, each followed to its outcome in a message bar (the unit's refusal
// included). The page decides whether the level may operate it.
class PANELKIT_EXPORT MonitoringControl : public QGroupBox {
    Q_OBJECT

public:
    // How long a command waits for the unit's answer.
    static constexpr int AnswerTimeoutMs = 5000;

    explicit MonitoringControl(QWidget* parent = nullptr);
    ~MonitoringControl() override;

    // The module of a connected unit, or null; unitName names the unit in the confirmation.
    void setModule(Application::DataMonitoringModule* module, const QString& unitName);
    void setAllowed(bool allowed);
    void retranslateUi();

private:
    enum class Pending { None, SetSwitch, Start, Stop };

    void updateControls();
    void switchSet();
    void toggleSupervision();
    void begin(Pending pending, const QString& text);
    void finish(bool succeeded, const QString& text);
    void setAnswered();
    void statusAnswered(bool refused);

    QPointer<Application::DataMonitoringModule> m_module;
    // Parent of every connection to the module; deleting it drops them all.
    std::unique_ptr<QObject> m_moduleLinks;
    QString m_unitName;
    bool m_allowed = false;
    Pending m_pending = Pending::None;
    int m_pendingSet = 0;
    QTimer m_answerTimer;
    SetNumberSpinBox* m_setSpin;
    QPushButton* m_switchButton;
    QPushButton* m_supervisionButton;
    MessageBar* m_bar;
};

} // namespace quorix::Panelkit

#endif
