/*
 * Offers a button that exports a monitoring module's supervision samples to a chosen text file and
 * reports the result. The button is enabled only when there is a module, exporting is allowed, and
 * no export is running. chooseFile proposes a file name and passes the chosen path to exportTo.
 * exportTo calls the module's export under a modal progress dialog fed by the module's progress
 * signal and returns when that call ends. finish shows the outcome in the message bar and, when an
 * open journal is set, records it under a text key chosen by the outcome.
 */
#include "widgets/SupervisionExport.h"

#include "widgets/MessageBar.h"

#include "datamonitoring/DataMonitoringModule.h"
#include "journal/EventJournal.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using Application::DataMonitoringModule;
using Application::JournalEvent;

namespace {

// The journal's text keys, per outcome.
const char* const outcomeKeys[] = {"export.supervisionData.written", "export.supervisionData.cancelled",
                                   "export.supervisionData.failed"};

} // namespace

SupervisionExport::SupervisionExport(QWidget* parent)
    : QWidget(parent)
    , m_button(new QPushButton(this))
    , m_bar(new MessageBar(this)) {
    setObjectName(QStringLiteral("supervisionExport"));
    m_button->setObjectName(QStringLiteral("exportSupervisionData"));
    m_bar->setObjectName(QStringLiteral("exportMessageBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    layout->addWidget(m_bar);
    connect(m_button, &QPushButton::clicked, this, &SupervisionExport::chooseFile);
    retranslateUi();
}

SupervisionExport::~SupervisionExport() = default;

void SupervisionExport::setModule(DataMonitoringModule* module, const QString& unit) {
    // The last export message is cleared only when the module changes, so setting the same module
    // again keeps it visible.
    if (module != m_module)
        m_bar->clearMessage();
    m_module = module;
    m_unit = unit;
    updateButton();
}

void SupervisionExport::setAllowed(bool allowed) {
    m_allowed = allowed;
    updateButton();
}

void SupervisionExport::setJournal(Application::EventJournal* journal) {
    m_journal = journal;
}

void SupervisionExport::updateButton() {
    // Disabled during an export, so a click cannot start a second one while the progress dialog
    // processes events.
    m_button->setEnabled(m_allowed && m_module && !m_exporting);
}

void SupervisionExport::chooseFile() {
    if (!m_module || !m_allowed)
        return;
    // The proposed name numbers modules from 1 and adds the local time, e.g. module number 2 at
    // 14:05:09 gives supervision-module3-<yyyyMMdd>-140509.txt.
    const QString name = QStringLiteral("supervision-module%1-%2.txt")
                             .arg(Application::Enums::toNumber(m_module->moduleId()) + 1)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export supervision data"), name, tr("Text files (*.txt)"));
    // An empty path means the dialog was dismissed; nothing is exported or reported.
    if (!path.isEmpty())
        exportTo(path);
}

bool SupervisionExport::exportTo(const QString& path) {
    // Rechecked because exportTo can be called without the button; the m_exporting test stops a
    // re-entrant call made from events processed during an export.
    if (!m_module || !m_allowed || m_exporting)
        return false;
    // A guarded copy lets the lambda and the outcome handling tell whether the module was deleted
    // while events were processed during the export.
    QPointer<DataMonitoringModule> module = m_module;
    // The range 0 to 1 holds until the first progress signal sets the maximum to the sample total;
    // with minimum duration 0 the dialog appears at once.
    QProgressDialog progress(tr("Writing the supervision data ..."), tr("Cancel"), 0, 1, this);
    progress.setObjectName(QStringLiteral("supervisionExportProgress"));
    progress.setWindowTitle(tr("Export supervision data"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Holds the last total the module reported, which becomes the sample count on success; stays 0
    // if no progress signal arrived.
    int samples = 0;
    const QMetaObject::Connection connection =
        connect(module, &DataMonitoringModule::exportProgressed, &progress, [&](int written, int total) {
            samples = total;
            progress.setMaximum(total);
            // processes events, a click on Cancel included
            progress.setValue(written);
            if (progress.wasCanceled() && module)
                module->cancelExport();
        });
    m_exporting = true;
    updateButton();
    m_bar->showMessage(MessageBar::Kind::Progress, tr("Writing the supervision data ..."));
    // Progress signals arrive during this call, and the lambda handles them, cancellation
    // included.
    const bool written = module->exportSupervisionData(path);
    // Must come before the function returns, while the captured locals still live.
    disconnect(connection);
    m_exporting = false;
    updateButton();
    // If Cancel was clicked, a failed export is reported as cancelled rather than failed; the
    // error string is read only if the module still exists.
    if (written)
        finish(Outcome::Written, path, samples, QString());
    else if (progress.wasCanceled())
        finish(Outcome::Cancelled, path, 0, QString());
    else
        finish(Outcome::Failed, path, 0, module ? module->errorString() : QString());
    return written;
}

void SupervisionExport::finish(Outcome outcome, const QString& path, int samples, const QString& error) {
    switch (outcome) {
    case Outcome::Written:
        m_bar->showMessage(
            MessageBar::Kind::Success,
            tr("Supervision data written to %1: %2 samples").arg(path, QLocale().toString(samples)));
        break;
    case Outcome::Cancelled:
        m_bar->showMessage(MessageBar::Kind::Failure, tr("Export cancelled: %1 was not written").arg(path));
        break;
    case Outcome::Failed:
        m_bar->showMessage(MessageBar::Kind::Failure,
                           tr("The supervision data could not be written to %1: %2").arg(path, error));
        break;
    }
    // The message bar always shows the outcome; the journal entry is skipped when there is no
    // journal or it is closed.
    if (!m_journal || !m_journal->isOpen())
        return;
    JournalEvent event;
    event.kind = JournalEvent::Kind::Export;
    event.severity =
        outcome == Outcome::Failed ? JournalEvent::Severity::Warning : JournalEvent::Severity::Info;
    event.unit = m_unit;
    // outcomeKeys is indexed by the enum's value, so its order must match Written, Cancelled,
    // Failed.
    event.text = QLatin1String(outcomeKeys[int(outcome)]);
    // Example: a failure with error "disk full" stores "<path>: disk full"; a written or cancelled
    // export, or a failure with no error text, stores the path alone.
    event.detail = error.isEmpty() ? path : QStringLiteral("%1: %2").arg(path, error);
    // Only a written export carries a sample count.
    if (outcome == Outcome::Written)
        event.value = samples;
    m_journal->record(std::move(event));
}

void SupervisionExport::retranslateUi() {
    m_button->setText(tr("Export supervision data ..."));
}

} // namespace quorix::Panelkit
