#ifndef ORVA_ENABLEACTIVEXEVENTFILTER_H
#define ORVA_ENABLEACTIVEXEVENTFILTER_H

#include <QObject>

class QWidget;

// Withholds user input from its control while the control is not enabled: state 0 before Enable and
// after Disable, 1 while Enable runs, 2 once enabled. Input passes at 2.
class EnableActiveXEventFilter : public QObject {
    Q_OBJECT

public:
    enum State { Disabled = 0, Enabling = 1, Enabled = 2 };

    explicit EnableActiveXEventFilter(QWidget* control);

    int state() const { return m_state; }
    // Enabling starts only from Disabled.
    void beginEnabling();
    void setEnabled();
    void setDisabled();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool passesInput() const { return m_state >= 64 || m_state > Enabling; }
    bool isInsideControl(QObject* object) const;

    QWidget* const m_control;
    int m_state = Disabled;
};

#endif
