#ifndef PANELKIT_WIDGETS_ALARMLISTDIALOG_H
#define PANELKIT_WIDGETS_ALARMLISTDIALOG_H

#include "panelkit/panelkit_export.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace quorix::Application {
class AlarmMonitor;
}

namespace quorix::Panelkit {

class GuiController;

// The alarm list of every unit, newest first: time, unit, text, value and state, filtered by unit.
// Acknowledging needs the privilege to acknowledge alarms.
class PANELKIT_EXPORT AlarmListDialog : public QDialog {
    Q_OBJECT

public:
    enum Column { Time, Unit, Text, Value, State, ColumnCount };

    explicit AlarmListDialog(GuiController* controller, QWidget* parent = nullptr);

    // Acknowledges the alarm of the selected row; false without the privilege or a selection.
    bool acknowledgeSelected();
    // The number of alarms acknowledged in the rows shown.
    int acknowledgeShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        QPointer<Application::AlarmMonitor> monitor;
        quint64 id;
    };

    void refresh();
    void refreshUnits();
    void updateButtons();
    void retranslateUi();

    QPointer<GuiController> m_controller;
    QComboBox* m_unitFilter = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_acknowledge = nullptr;
    QPushButton* m_acknowledgeAll = nullptr;
    QPushButton* m_close = nullptr;
    std::vector<Row> m_rows;
};

} // namespace quorix::Panelkit

#endif
