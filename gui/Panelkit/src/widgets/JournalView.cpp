/*
 * Shows EventJournal events in a table through a JournalQuery built from three filter combo boxes,
 * the current unit and a row limit, and exports the same query as CSV. Changing any filter resets
 * the limit to PAGE_ROWS and More adds another page, each rerunning refresh. The journal's
 * committed signal reruns refresh while the view is visible, and showEvent reruns it whenever the
 * view is shown. The kind combo's index is one past the JournalEvent::Kind it selects, because
 * index 0 is all events. Export needs an open journal and the ExportData right, checked both for
 * the button and in exportTo.
 */
#include "widgets/JournalView.h"

#include "core/AlarmTexts.h"
#include "core/GuiController.h"
#include "widgets/AlarmIndicator.h"

#include "journal/EventJournal.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using Application::EventJournal;
using Application::JournalEvent;
using Application::JournalQuery;
using Application::RightsManager;

namespace {

// The age filter's choices in hours; 0 is everything.
constexpr int ageHours[] = {1, 24, 7 * 24, 0};

// The array is indexed by JournalEvent::Kind and fills the kind combo in the same order, so
// entries must follow that enum's order. QT_TRANSLATE_NOOP only marks each text for translation in
// JournalView's context; tr translates it where it is shown.
const char* const kindTexts[JournalEvent::KIND_COUNT] = {
    QT_TRANSLATE_NOOP("quorix::Panelkit::JournalView", "Alarm raised"),
    QT_TRANSLATE_NOOP("quorix::Panelkit::JournalView", "Alarm cleared"),
    QT_TRANSLATE_NOOP("quorix::Panelkit::JournalView", "Alarm acknowledged"),
    QT_TRANSLATE_NOOP("quorix::Panelkit::JournalView", "Connection"),
    QT_TRANSLATE_NOOP("quorix::Panelkit::JournalView", "Set switch"),
    QT_TRANSLATE_NOOP("quorix::Panelkit::JournalView", "Command"),
    QT_TRANSLATE_NOOP("quorix::Panelkit::JournalView", "Export"),
};

// Cells are selectable but not editable, as ItemIsEditable is left out.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

JournalView::JournalView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("journalView"));
    m_scope = new QComboBox(this);
    m_scope->setObjectName(QStringLiteral("journalScope"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("journalKind"));
    m_age = new QComboBox(this);
    m_age->setObjectName(QStringLiteral("journalAge"));
    m_more = new QPushButton(this);
    m_more->setObjectName(QStringLiteral("journalMore"));
    m_export = new QPushButton(this);
    m_export->setObjectName(QStringLiteral("journalExport"));
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("journalTable"));
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_scope);
    tools->addWidget(m_kind);
    tools->addWidget(m_age);
    tools->addStretch();
    tools->addWidget(m_more);
    tools->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(m_table, 1);

    // A new filter starts again from one page, so a large limit reached with More does not carry
    // over to a different query.
    for (QComboBox* filter : {m_scope, m_kind, m_age}) {
        connect(filter, &QComboBox::currentIndexChanged, this, [this] {
            m_rows = PAGE_ROWS;
            refresh();
        });
    }
    // Each click raises the limit by PAGE_ROWS and queries again from the start, so 200 rows
    // become 400.
    connect(m_more, &QPushButton::clicked, this, [this] {
        m_rows += PAGE_ROWS;
        refresh();
    });
    connect(m_export, &QPushButton::clicked, this, &JournalView::chooseExportFile);
    // retranslateUi fills the combo boxes with their signals blocked and ends with a single
    // refresh.
    retranslateUi();
}

void JournalView::setController(GuiController* controller) {
    // Every connection from the previous controller to this view is dropped, so its
    // accessLevelChanged no longer reaches the view.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        connect(m_controller, &GuiController::accessLevelChanged, this, &JournalView::updateButtons);
        // New rows are shown as they are written while the view is visible.
        connect(m_controller->journal(), &EventJournal::committed, this, [this] {
            if (isVisible())
                refresh();
        });
    }
    refresh();
}

void JournalView::setCurrentUnit(const QString& unit) {
    m_currentUnit = unit;
    refresh();
}

JournalQuery JournalView::query() const {
    JournalQuery query;
    // Index 0 is "Current unit" and index 1 is "All units", which leaves the unit unset.
    if (m_scope->currentIndex() == 0)
        query.unit = m_currentUnit;
    if (m_kind->currentIndex() > 0)
        query.kind = JournalEvent::Kind(m_kind->currentIndex() - 1);
    // qBound keeps the index inside ageHours, so an empty combo with index -1 maps to the first
    // choice. Index 2 gives 168 hours, which sets from to now minus 604,800,000 ms.
    const int hours = ageHours[qBound(0, m_age->currentIndex(), int(std::size(ageHours)) - 1)];
    if (hours > 0)
        query.from = QDateTime::currentMSecsSinceEpoch() - qint64(hours) * 3600 * 1000;
    query.limit = m_rows;
    return query;
}

bool JournalView::refresh() {
    EventJournal* journal = m_controller ? m_controller->journal() : nullptr;
    std::vector<JournalEvent> events;
    // Without a current unit, the current unit's events are none.
    const bool noUnit = m_scope->currentIndex() == 0 && m_currentUnit.isEmpty();
    // The journal is queried only when it is open and a unit scope applies; otherwise events stays
    // empty and the table is cleared.
    const bool read = journal && journal->isOpen() && (noUnit || journal->query(query(), events));
    const QLocale locale;
    m_table->setRowCount(int(events.size()));
    for (size_t i = 0; i < events.size(); ++i) {
        const JournalEvent& event = events[i];
        const int row = int(i);
        m_table->setItem(row, Time,
                         cell(locale.toString(QDateTime::fromMSecsSinceEpoch(event.time),
                                              QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        m_table->setItem(row, Unit, cell(event.unit));
        // The kind is used directly as an index into kindTexts, so it must be below KIND_COUNT.
        m_table->setItem(row, Kind, cell(tr(kindTexts[int(event.kind)])));
        m_table->setItem(row, Text, cell(AlarmTexts::text(event.text)));
        m_table->setItem(row, Detail, cell(event.detail));
        // Events without a value leave the cell empty; values are shown in the locale's format
        // with up to six significant digits.
        m_table->setItem(row, Value, cell(event.value ? locale.toString(*event.value, 'g', 6) : QString()));
        if (event.severity != JournalEvent::Severity::Info) {
            const QColor colour = event.severity == JournalEvent::Severity::Alarm
                                      ? AlarmIndicator::AlarmColour
                                      : AlarmIndicator::WarningColour;
            for (int column = 0; column < ColumnCount; ++column)
                m_table->item(row, column)->setForeground(colour);
        }
    }
    // A result that fills the limit exactly may have more rows behind it. At a limit of 400,
    // returning 400 events enables More, while 312 disables it.
    m_more->setEnabled(read && int(events.size()) == m_rows);
    updateButtons();
    return read;
}

void JournalView::updateButtons() {
    const EventJournal* journal = m_controller ? m_controller->journal() : nullptr;
    m_export->setEnabled(journal && journal->isOpen() && m_controller->can(RightsManager::ExportData));
}

bool JournalView::exportTo(const QString& fileName) {
    EventJournal* journal = m_controller ? m_controller->journal() : nullptr;
    // The same checks as for the button are repeated, because exportTo is public.
    if (!journal || !journal->isOpen() || !m_controller->can(RightsManager::ExportData))
        return false;
    // The export receives the same query as the table, row limit included.
    return journal->exportCsv(query(), fileName);
}

void JournalView::chooseExportFile() {
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Export events"), QStringLiteral("events.csv"), tr("CSV files (*.csv)"));
    // An empty name means the file dialog was cancelled, so nothing is exported and no message is
    // shown.
    if (fileName.isEmpty())
        return;
    if (!exportTo(fileName)) {
        QMessageBox box(QMessageBox::Warning, tr("Export events"),
                        tr("The events could not be exported: %1")
                            .arg(m_controller && m_controller->journal()
                                     ? m_controller->journal()->errorString()
                                     : QString()),
                        QMessageBox::Ok, this);
        // Plain text keeps the journal's error string from being read as rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void JournalView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void JournalView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // committed refreshes only while the view is visible, so events written while it was hidden
    // are picked up here.
    refresh();
}

void JournalView::retranslateUi() {
    // The blockers stop clear and setCurrentIndex from triggering the per-filter handlers, each of
    // which would reset m_rows and query again.
    const QSignalBlocker scope(m_scope);
    const QSignalBlocker kind(m_kind);
    const QSignalBlocker age(m_age);
    const int scopeIndex = std::max(0, m_scope->currentIndex());
    const int kindIndex = std::max(0, m_kind->currentIndex());
    // On the first call every index is -1, so scope and kind start at 0 and age starts at 1, "Last
    // 24 hours".
    const int ageIndex = m_age->currentIndex() < 0 ? 1 : m_age->currentIndex();
    m_scope->clear();
    m_scope->addItems({tr("Current unit"), tr("All units")});
    m_kind->clear();
    m_kind->addItem(tr("All events"));
    // The kind entries come from kindTexts in Kind order after "All events", which keeps combo
    // index minus one equal to the Kind.
    for (const char* text : kindTexts)
        m_kind->addItem(tr(text));
    m_age->clear();
    m_age->addItems({tr("Last hour"), tr("Last 24 hours"), tr("Last 7 days"), tr("All")});
    m_scope->setCurrentIndex(scopeIndex);
    m_kind->setCurrentIndex(kindIndex);
    m_age->setCurrentIndex(ageIndex);
    m_more->setText(tr("More"));
    m_export->setText(tr("Export CSV ..."));
    m_table->setHorizontalHeaderLabels(
        {tr("Time"), tr("Unit"), tr("Event"), tr("Text"), tr("Detail"), tr("Value")});
    refresh();
}

} // namespace quorix::Panelkit
