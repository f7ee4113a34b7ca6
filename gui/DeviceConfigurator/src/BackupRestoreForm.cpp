/*
 * Lets the user pick a file and start either a backup of the configurator's current unit or a
 * restore from such a file, then reports the running job in a status line and a details line. The
 * buttons call createBackup or restoreBackup, which set m_restoring and hand the path to the
 * configurator. From then on the configurator's signals drive the form, with creation and
 * restoration signals sharing the same progress, error and finish slots. A job counts as running
 * from its STATE_INITIALIZED until onError or onFinish. Only during that span does a changed host
 * key lead to a question, at most once per attempt.
 */
#include "BackupRestoreForm.h"

#include "HostKeyQuestion.h"
#include "PlainMessageBox.h"
#include "ui_BackupRestoreForm.h"

#include <configlet/BackupFileNames.h>
#include <logtap/Log4CxxPrintWrapper.h>

#include <QDateTime>
#include <QFileDialog>

namespace quorix::DeviceConfigurator {

using Configlet::BackupCreator;
using Configlet::BackupFileNames;
using Configlet::BackupRestorer;
using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

BackupRestoreForm::BackupRestoreForm(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BackupRestoreForm>()) {
    m_ui->setupUi(this);
    // Both lines show unit texts, error strings and transfer counts; the plain text format keeps
    // any of them from being read as rich text markup.
    m_ui->statusLabel->setTextFormat(Qt::PlainText);
    m_ui->detailsLabel->setTextFormat(Qt::PlainText);
    // The lines stay hidden until a job reaches STATE_INITIALIZED in showState; clearLabels later
    // empties them but never hides them again.
    m_ui->statusLabel->hide();
    m_ui->detailsLabel->hide();
    connect(m_ui->createBackupButton, &QPushButton::clicked, this, &BackupRestoreForm::createBackup);
    connect(m_ui->restoreBackupButton, &QPushButton::clicked, this, &BackupRestoreForm::restoreBackup);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &BackupRestoreForm::cancel);
}

BackupRestoreForm::~BackupRestoreForm() = default;

// The logger is looked up once, on the first call, and kept in a function-local static.
const log4cxx::LoggerPtr& BackupRestoreForm::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.DeviceConfigurator.BackupRestoreForm");
    return logger;
}

void BackupRestoreForm::setDeviceConfigurator(Configlet::DeviceConfigurator* configurator) {
    using Configlet::DeviceConfigurator;
    // Drops every connection from the previous configurator to this form, so its later jobs no
    // longer reach these slots; if that configurator was destroyed the QPointer is null and the
    // step is skipped.
    if (m_configurator)
        disconnect(m_configurator, nullptr, this, nullptr);
    m_configurator = configurator;
    if (configurator) {
        // Creation and restoration signals go to the same slots; m_restoring, set when a job is
        // started here, is what tells those slots which kind of job they are following.
        connect(configurator, &DeviceConfigurator::backupCreationStateChanged, this,
                &BackupRestoreForm::backupStateChanged);
        connect(configurator, &DeviceConfigurator::backupRestorationStateChanged, this,
                &BackupRestoreForm::restoreStateChanged);
        connect(configurator, &DeviceConfigurator::backupCreationDownloadProgressed, this,
                &BackupRestoreForm::onFileTransferProgress);
        connect(configurator, &DeviceConfigurator::backupRestorationUploadProgressed, this,
                &BackupRestoreForm::onFileTransferProgress);
        connect(configurator, &DeviceConfigurator::backupCreationProgressed, this,
                &BackupRestoreForm::onCommandProgress);
        connect(configurator, &DeviceConfigurator::backupRestorationProgressed, this,
                &BackupRestoreForm::onCommandProgress);
        connect(configurator, &DeviceConfigurator::backupCreationFailed, this, &BackupRestoreForm::onError);
        connect(configurator, &DeviceConfigurator::backupRestorationFailed, this,
                &BackupRestoreForm::onError);
        connect(configurator, &DeviceConfigurator::backupCreationFinished, this,
                &BackupRestoreForm::onFinish);
        connect(configurator, &DeviceConfigurator::backupRestorationFinished, this,
                &BackupRestoreForm::onFinish);
        connect(configurator, &DeviceConfigurator::hostKeyChanged, this, &BackupRestoreForm::hostKeyChanged);
    }
    // Texts left from a job followed on the previous configurator would otherwise remain.
    clearLabels();
}

void BackupRestoreForm::createBackup() {
    if (!m_configurator) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not create backup - no device configurator present");
        return;
    }
    const QString title = tr("QX5200 - Create Backup");
    // Checked before the dialog, so the user never picks a file for a job that cannot start.
    if (!m_configurator->canCreateOrRestoreBackup()) {
        PlainMessageBox::show(this, QMessageBox::Warning, title,
                              tr("There is no send file transfer functionality available."));
        return;
    }
    // Set before the dialog; if the dialog is cancelled, the flag and the emptied lines stay as
    // set here, though no job starts.
    m_restoring = false;
    clearLabels();
    const Scanlet::DeviceInfoPtr unit = m_configurator->currentDevice();
    // Without a current unit the serial number passed is an empty string.
    const QString proposed =
        BackupFileNames::proposed(unit ? unit->getSerialNumber() : QString(), QDateTime::currentDateTime());
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Choose name of backup file"), proposed,
                                     tr("QX5200 Backups (*%1)").arg(BackupFileNames::extension()));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // A false return means the job never started, so no configurator signal follows and this box
    // is the only feedback.
    if (!m_configurator->createBackup(BackupFileNames::normalised(path)))
        PlainMessageBox::show(this, QMessageBox::Warning, title, tr("Starting backup failed."));
}

void BackupRestoreForm::restoreBackup() {
    if (!m_configurator) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not restore backup - no device configurator present");
        return;
    }
    const QString title = tr("QX5200 - Restore Backup");
    if (!m_configurator->canCreateOrRestoreBackup()) {
        PlainMessageBox::show(this, QMessageBox::Warning, title,
                              tr("There is no send file transfer functionality available."));
        return;
    }
    // Set before the dialog, as in createBackup, so the shared slots report this job as a restore.
    m_restoring = true;
    clearLabels();
    // Opens in the dialog's default directory; the chosen path is passed on as it is, not through
    // BackupFileNames::normalised.
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Choose backup file"), QString(),
                                     tr("QX5200 Backups (*%1)").arg(BackupFileNames::extension()));
    if (path.isEmpty())
        return;
    if (!m_configurator->restoreBackup(path))
        PlainMessageBox::show(this, QMessageBox::Warning, title, tr("Restore of backup failed to start."));
}

void BackupRestoreForm::cancel() {
    // Only emits; DetailsWidget hides this form on it. A running job is not touched here.
    Q_EMIT backupRestoreCancelled();
}

// Maps each creation state to its status text; any other state gets an empty text, so showState
// acts on its number alone.
void BackupRestoreForm::backupStateChanged(BackupCreator::State state) {
    switch (state) {
    case BackupCreator::STATE_CONNECTING:
        // With no configurator or no current unit the address is empty and the line reads
        // connecting to  ... .
        showState(state, tr("Status: connecting to %1 ...").arg(currentDeviceIp()));
        break;
    case BackupCreator::STATE_CREATING:
        showState(state, tr("Status: creating backup ..."));
        break;
    case BackupCreator::STATE_DOWNLOADING:
        showState(state, tr("Status: downloading file ..."));
        break;
    case BackupCreator::STATE_FINISHED:
        showState(state, tr("Status: Backup was successfully created."));
        break;
    default:
        showState(state, QString());
        break;
    }
}

// Same scheme as backupStateChanged, with the restoration stages: upload first, then restore.
void BackupRestoreForm::restoreStateChanged(BackupRestorer::State state) {
    switch (state) {
    case BackupRestorer::STATE_CONNECTING:
        showState(state, tr("Status: connecting to %1 ...").arg(currentDeviceIp()));
        break;
    case BackupRestorer::STATE_UPLOADING:
        showState(state, tr("Status: uploading file ..."));
        break;
    case BackupRestorer::STATE_RESTORING:
        showState(state, tr("Status: restoring backup ..."));
        break;
    case BackupRestorer::STATE_FINISHED:
        showState(state, tr("Status: Backup was successfully restored."));
        break;
    default:
        showState(state, QString());
        break;
    }
}

// Takes the state as int so both enums share one path; without a configurator nothing changes.
void BackupRestoreForm::showState(int state, const QString& status) {
    if (!m_configurator)
        return;
    // Both job kinds share these numbers.
    if (state == BackupCreator::STATE_INITIALIZED) {
        // STATE_INITIALIZED starts an attempt: the job now counts as running, a new host key
        // question is allowed and both lines appear.
        m_jobRunning = true;
        m_hostKeyAsked = false;
        m_ui->statusLabel->show();
        m_ui->detailsLabel->show();
        return;
    }
    // Lower numbers come before initialization and change nothing.
    if (state < BackupCreator::STATE_INITIALIZED)
        return;
    // Every later state clears the details line, so progress of the previous stage does not
    // linger; an empty status keeps the old status text.
    m_ui->detailsLabel->clear();
    if (!status.isEmpty())
        m_ui->statusLabel->setText(status);
}

// The first argument, the size of the last chunk, is unused; totals of 4096 and 10240 give File
// transfer status: 4096 of 10240 bytes have been transfered.
void BackupRestoreForm::onFileTransferProgress(int, int totalBytesTransfered, int totalSize) {
    m_ui->detailsLabel->setText(tr("File transfer status: %1 of %2 bytes have been transfered")
                                    .arg(totalBytesTransfered)
                                    .arg(totalSize));
}

void BackupRestoreForm::onCommandProgress(int step, int totalSteps, const QString& description) {
    // For example step 2, totalSteps 5 and description Packing files give Step (2/5): Packing
    // files.
    m_ui->detailsLabel->setText(tr("Step (%1/%2): %3").arg(step).arg(totalSteps).arg(description));
}

void BackupRestoreForm::onError(int error, const QString& errorString) {
    // The job is over, so hostKeyChanged ignores any later host key signal.
    m_jobRunning = false;
    m_ui->detailsLabel->setText(tr("Error %1: %2").arg(error).arg(errorString));
    // After a host key question the user already knows why the attempt stopped, so the box is left
    // out; the details line still shows the error.
    if (!m_hostKeyAsked) {
        if (m_restoring)
            PlainMessageBox::show(this, QMessageBox::Warning, tr("Restore Failed"),
                                  tr("Could not restore backup."));
        else
            PlainMessageBox::show(this, QMessageBox::Warning, tr("Backup Failed"),
                                  tr("Could not create backup."));
    }
    // Emitted whether or not the box was shown.
    Q_EMIT backupRestoreFailed();
}

void BackupRestoreForm::onFinish() {
    m_jobRunning = false;
    if (m_restoring)
        PlainMessageBox::show(this, QMessageBox::Information, tr("Restore"),
                              tr("Backup has been %1 successfully.").arg(tr("restored")));
    else
        PlainMessageBox::show(this, QMessageBox::Information, tr("Backup"),
                              tr("Backup has been %1 successfully.").arg(tr("created")));
    Q_EMIT backupRestoreFinished();
}

void BackupRestoreForm::hostKeyChanged(const QString& identity, const QString& knownFingerprint,
                                       const QString& offeredFingerprint) {
    // Another form's job, or asked already in this attempt.
    if (!m_jobRunning || m_hostKeyAsked || !m_configurator)
        return;
    // Set before asking, so any host key signal that arrives while the question is open is ignored
    // as well.
    m_hostKeyAsked = true;
    HostKeyQuestion::ask(this, m_configurator, identity, knownFingerprint, offeredFingerprint);
}

// Empties both lines without hiding them.
void BackupRestoreForm::clearLabels() {
    m_ui->statusLabel->clear();
    m_ui->detailsLabel->clear();
}

QString BackupRestoreForm::currentDeviceIp() const {
    // Empty when there is no configurator or no current unit.
    const Scanlet::DeviceInfoPtr unit = m_configurator ? m_configurator->currentDevice() : nullptr;
    return unit ? unit->getDeviceIP().toString() : QString();
}

} // namespace quorix::DeviceConfigurator
