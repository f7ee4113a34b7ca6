/*
 * Builds the alarm dialog's table from every AlarmMonitor of the controller's AlarmCenter, newest
 * first, and acknowledges alarms through those monitors. refresh rebuilds m_rows in step with the
 * table rows, so a row index maps to a monitor and an alarm id; both acknowledge methods use that
 * mapping and call refresh afterwards. The AlarmCenter's alarmsChanged signal, the unit filter and
 * language changes all lead to refresh, while selection and access-level changes lead to
 * updateButtons. With a null controller the table stays empty and both acknowledge buttons stay
 * disabled.
 */
#include "widgets/AlarmListDialog.h"

#include "core/AlarmTexts.h"
#include "core/GuiController.h"
#include "widgets/AlarmIndicator.h"

#include "alarms/AlarmCenter.h"
#include "alarms/AlarmMonitor.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quorix::Panelkit {

using Application::Alarm;
using Application::AlarmCenter;
using Application::AlarmMonitor;
using Application::RightsManager;

namespace {

// Items are selectable and enabled but lack Qt::ItemIsEditable, so the table cannot be edited in
// place.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

AlarmListDialog::AlarmListDialog(GuiController* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("alarmListDialog"));
    m_unitFilter = new QComboBox(this);
    m_unitFilter->setObjectName(QStringLiteral("unitFilter"));
    // The column count comes from the Column enum, so a new column needs an enum entry before
    // ColumnCount and a header label in retranslateUi.
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("alarmTable"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_acknowledge = new QPushButton(this);
    m_acknowledge->setObjectName(QStringLiteral("acknowledgeButton"));
    m_acknowledgeAll = new QPushButton(this);
    m_acknowledgeAll->setObjectName(QStringLiteral("acknowledgeAllButton"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("closeButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_acknowledge);
    buttons->addWidget(m_acknowledgeAll);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_unitFilter);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(m_unitFilter, &QComboBox::currentIndexChanged, this, &AlarmListDialog::refresh);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &AlarmListDialog::updateButtons);
    connect(m_acknowledge, &QPushButton::clicked, this, &AlarmListDialog::acknowledgeSelected);
    connect(m_acknowledgeAll, &QPushButton::clicked, this, &AlarmListDialog::acknowledgeShown);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Without a controller nothing is connected, and refresh and updateButtons treat the dialog as
    // having no alarms and no rights.
    if (m_controller) {
        connect(m_controller, &GuiController::accessLevelChanged, this, &AlarmListDialog::updateButtons);
        if (AlarmCenter* center = m_controller->alarmCenter())
            connect(center, &AlarmCenter::alarmsChanged, this, &AlarmListDialog::refresh);
    }
    // This fills the texts, the unit filter and the first table contents in one pass.
    retranslateUi();
}

void AlarmListDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// The unit list is rebuilt here as well, because its first entry, "All units", is a translated
// text.
void AlarmListDialog::retranslateUi() {
    setWindowTitle(tr("Alarms"));
    m_table->setHorizontalHeaderLabels({tr("Time"), tr("Unit"), tr("Alarm"), tr("Value"), tr("State")});
    m_acknowledge->setText(tr("Acknowledge"));
    m_acknowledgeAll->setText(tr("Acknowledge all"));
    m_close->setText(tr("Close"));
    refreshUnits();
    refresh();
}

// The chosen unit is kept across the rebuild by its item data rather than by its index, since
// units are re-sorted and may come or go.
void AlarmListDialog::refreshUnits() {
    const QString chosen = m_unitFilter->currentData().toString();
    QStringList units;
    if (m_controller && m_controller->alarmCenter()) {
        for (const AlarmMonitor* monitor : m_controller->alarmCenter()->monitors())
            units.append(monitor->unit());
    }
    units.sort();
    // Blocking signals keeps clear and addItem from firing currentIndexChanged, which would run
    // refresh on a half-built list.
    const QSignalBlocker blocker(m_unitFilter);
    m_unitFilter->clear();
    // The "All units" entry carries an empty string as data, and refresh reads an empty unit as no
    // filter.
    m_unitFilter->addItem(tr("All units"), QString());
    for (const QString& unit : std::as_const(units))
        m_unitFilter->addItem(unit, unit);
    // findData returns -1 when the chosen unit has gone, and std::max turns that into index 0,
    // "All units".
    m_unitFilter->setCurrentIndex(std::max(0, m_unitFilter->findData(chosen)));
}

void AlarmListDialog::refresh() {
    // The combo holds one entry per monitor plus "All units", so a count mismatch means monitors
    // were added or removed and the list is rebuilt first.
    if (m_unitFilter->count() - 1 != (m_controller && m_controller->alarmCenter()
                                          ? int(m_controller->alarmCenter()->monitors().size())
                                          : 0))
        refreshUnits();
    const QString unit = m_unitFilter->currentData().toString();
    struct Shown {
        AlarmMonitor* monitor;
        const Alarm* alarm;
    };
    std::vector<Shown> shown;
    if (m_controller && m_controller->alarmCenter()) {
        for (AlarmMonitor* monitor : m_controller->alarmCenter()->monitors()) {
            if (!unit.isEmpty() && monitor->unit() != unit)
                continue;
            for (const Alarm& alarm : monitor->alarms())
                shown.push_back({monitor, &alarm});
        }
    }
    // Newest raisedAt comes first, and equal times fall back to the higher id; for example two
    // alarms raised in the same millisecond with ids 7 and 9 show 9 above 7.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.alarm->raisedAt != b.alarm->raisedAt ? a.alarm->raisedAt > b.alarm->raisedAt
                                                      : a.alarm->id > b.alarm->id;
    });

    // The selected alarm's id is read from the old m_rows before they are cleared, so the same
    // alarm can be reselected at its new row; 0 stands for no valid selection.
    const quint64 selectedId = [this] {
        const int row = m_table->currentRow();
        return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)].id : 0;
    }();
    const QLocale locale;
    const RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    m_rows.clear();
    m_table->setRowCount(int(shown.size()));
    int selectRow = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Alarm& alarm = *shown[i].alarm;
        const int row = int(i);
        // m_rows is pushed in table-row order, so m_rows[row] always describes table row row.
        m_rows.push_back({shown[i].monitor, alarm.id});
        if (alarm.id == selectedId)
            selectRow = row;
        QString text = AlarmTexts::text(QString::fromLatin1(alarm.textKey));
        if (!alarm.name.isEmpty())
            text += QStringLiteral(" (%1)").arg(alarm.name);
        // The count shown is repetitions plus one, so an alarm repeated twice reads "×3".
        if (alarm.repetitions > 0)
            text += QStringLiteral(" \u00d7%1").arg(alarm.repetitions + 1);
        QString state = alarm.isCleared() ? tr("cleared") : tr("active");
        state += QStringLiteral(", ");
        // The level that acknowledged is named by the RightsManager when there is one, otherwise
        // by RightsManager::toString.
        state += alarm.acknowledged ? tr("acknowledged by %1")
                                          .arg(rights ? rights->accessLevelName(alarm.acknowledgedBy)
                                                      : RightsManager::toString(alarm.acknowledgedBy))
                                    : tr("unacknowledged");
        m_table->setItem(row, Time,
                         cell(locale.toString(QDateTime::fromMSecsSinceEpoch(alarm.raisedAt),
                                              QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        m_table->setItem(row, Unit, cell(alarm.unit));
        m_table->setItem(row, Text, cell(text));
        // Only sample alarms fill the value column, as peak divided by 20 with one decimal; for
        // example a peak of 1234 shows "61.7 %".
        m_table->setItem(row, Value,
                         cell(alarm.isSampleAlarm()
                                  ? QStringLiteral("%1 %").arg(locale.toString(alarm.peak / 20.0, 'f', 1))
                                  : QString()));
        m_table->setItem(row, State, cell(state));
        const QColor colour = alarm.severity == Alarm::Severity::Alarm ? AlarmIndicator::AlarmColour
                                                                       : AlarmIndicator::WarningColour;
        // Cleared alarms keep the default text colour; uncleared ones take AlarmColour for the
        // Alarm severity and WarningColour for any other.
        if (!alarm.isCleared()) {
            for (int column = 0; column < ColumnCount; ++column)
                m_table->item(row, column)->setForeground(colour);
        }
    }
    if (selectRow >= 0)
        m_table->selectRow(selectRow);
    else
        m_table->clearSelection();
    // The buttons are re-evaluated after each rebuild because the selection and the row count may
    // both have changed.
    updateButtons();
}

void AlarmListDialog::updateButtons() {
    const bool may = m_controller && m_controller->can(RightsManager::AcknowledgeAlarms);
    const int row = m_table->currentRow();
    // A row must be both selected and inside m_rows, since currentRow can stay set after the
    // selection has been cleared.
    const bool selected = !m_table->selectedItems().isEmpty() && row >= 0 && size_t(row) < m_rows.size();
    m_acknowledge->setEnabled(may && selected);
    m_acknowledgeAll->setEnabled(may && !m_rows.empty());
}

bool AlarmListDialog::acknowledgeSelected() {
    // The privilege is checked again here as well as through the buttons, because this method is
    // public and can be called directly.
    if (!m_controller || !m_controller->can(RightsManager::AcknowledgeAlarms) ||
        m_table->selectedItems().isEmpty())
        return false;
    const int row = m_table->currentRow();
    // The QPointer in Row becomes null once its monitor is destroyed, so a row whose monitor has
    // gone is refused.
    if (row < 0 || size_t(row) >= m_rows.size() || !m_rows[size_t(row)].monitor)
        return false;
    const bool acknowledged =
        m_rows[size_t(row)].monitor->acknowledge(m_rows[size_t(row)].id, m_controller->currentAccessLevel());
    // refresh runs even when acknowledge fails, so the table reflects the monitor's current state
    // either way.
    refresh();
    return acknowledged;
}

int AlarmListDialog::acknowledgeShown() {
    if (!m_controller || !m_controller->can(RightsManager::AcknowledgeAlarms))
        return 0;
    int acknowledged = 0;
    // The loop runs over a copy, so the rows stay stable should an acknowledgement emit
    // alarmsChanged and refresh replace m_rows in the middle of the loop.
    const std::vector<Row> rows = m_rows;
    for (const Row& row : rows) {
        // Only rows whose monitor still exists and accepts the acknowledgement are counted; rows
        // acknowledged earlier count only if acknowledge reports true for them.
        if (row.monitor && row.monitor->acknowledge(row.id, m_controller->currentAccessLevel()))
            ++acknowledged;
    }
    refresh();
    return acknowledged;
}

} // namespace quorix::Panelkit
