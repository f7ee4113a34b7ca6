#ifndef PANELKIT_WIDGETS_JOURNALVIEW_H
#define PANELKIT_WIDGETS_JOURNALVIEW_H

#include "panelkit/panelkit_export.h"

#include "journal/JournalQuery.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace quorix::Panelkit {

class GuiController;

// The event journal, newest first, for the current unit or all units, filtered by kind and age; more rows
// page in on demand, and the rows the filter matches are exported as CSV with the privilege to export data.
class PANELKIT_EXPORT JournalView : public QWidget {
    Q_OBJECT

public:
    enum Column { Time, Unit, Kind, Text, Detail, Value, ColumnCount };
    static constexpr int PAGE_ROWS = 200;

    explicit JournalView(QWidget* parent = nullptr);

    void setController(GuiController* controller);
    // The current unit's identifier; empty when there is none.
    void setCurrentUnit(const QString& unit);
    // Runs the query again; false when the journal is not open or the query failed.
    bool refresh();
    // Writes the matching rows; false without the privilege or on failure (shown in the view).
    bool exportTo(const QString& fileName);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Application::JournalQuery query() const;
    void chooseExportFile();
    void updateButtons();
    void retranslateUi();

    QPointer<GuiController> m_controller;
    QString m_currentUnit;
    int m_rows = PAGE_ROWS;
    QComboBox* m_scope = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_age = nullptr;
    QPushButton* m_more = nullptr;
    QPushButton* m_export = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace quorix::Panelkit

#endif
