/*
 * Lets the user pick a firmware bundle and start its installation through a device configurator,
 * then mirrors the updater's progress in a status line, a spinner and a progress bar.
 * setDeviceConfigurator must be called before anything can be submitted, because it routes the
 * configurator's update signals into this form. updateStateChanged switches the display for each
 * state, and the two progress slots move the bar. An attempt is closed by firmwareUpdateFinished
 * or by showFailure, and each of them unlocks the form and emits a signal. m_updateRunning and
 * m_hostKeyAsked are set at STATE_INITIALIZED and let hostKeyChanged ask at most once per attempt.
 */
#include "FirmwareUpdateForm.h"

#include "HostKeyQuestion.h"
#include "PlainMessageBox.h"
#include "ui_FirmwareUpdateForm.h"

#include <logtap/QtAssert.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <limits>

namespace quorix::DeviceConfigurator {

using Configlet::FirmwareUpdater;

FirmwareUpdateForm::FirmwareUpdateForm(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::FirmwareUpdateForm>()) {
    m_ui->setupUi(this);
    m_ui->spinner->setStatusLineStyle();
    // Plain text, so error strings, step descriptions and addresses put into the status line are
    // never read as markup.
    m_ui->statusLabel->setTextFormat(Qt::PlainText);
    m_ui->progressContainer->hide();
    connect(m_ui->sourceFileEdit, &QLineEdit::textChanged, this,
            &FirmwareUpdateForm::updateUpdateButtonEnabledStatus);
    connect(m_ui->sourceFileButton, &QToolButton::clicked, this,
            &FirmwareUpdateForm::chooseFirmwareUpdateBundle);
    connect(m_ui->submitButton, &QPushButton::clicked, this, &FirmwareUpdateForm::submitButtonClicked);
    connect(m_ui->backButton, &QPushButton::clicked, this, &FirmwareUpdateForm::backButtonClicked);
    updateUpdateButtonEnabledStatus();
}

FirmwareUpdateForm::~FirmwareUpdateForm() = default;

void FirmwareUpdateForm::setDeviceConfigurator(Configlet::DeviceConfigurator* configurator) {
    using Configlet::DeviceConfigurator;
    // Drops every connection from the previous configurator to this form, so its signals no longer
    // drive it; one that was destroyed reads as null through the QPointer and is skipped.
    if (m_configurator)
        disconnect(m_configurator, nullptr, this, nullptr);
    m_configurator = configurator;
    if (configurator) {
        connect(configurator, &DeviceConfigurator::firmwareUpdateStateChanged, this,
                &FirmwareUpdateForm::updateStateChanged);
        connect(configurator, &DeviceConfigurator::firmwareUpdateFailed, this,
                &FirmwareUpdateForm::firmwareUpdateFailed);
        connect(configurator, &DeviceConfigurator::firmwareUpdateFinished, this,
                &FirmwareUpdateForm::firmwareUpdateFinished);
        connect(configurator, &DeviceConfigurator::firmwareUpdateInstallationProgressed, this,
                &FirmwareUpdateForm::installationProgressed);
        connect(configurator, &DeviceConfigurator::firmwareUpdateUploadProgressed, this,
                &FirmwareUpdateForm::uploadProgressed);
        connect(configurator, &DeviceConfigurator::firmwareUpdateTimedOut, this,
                &FirmwareUpdateForm::firmwareUpdateTimedOut);
        connect(configurator, &DeviceConfigurator::hostKeyChanged, this, &FirmwareUpdateForm::hostKeyChanged);
    }
    // The form opens again without the status of an earlier attempt.
    if (!m_updateRunning)
        m_ui->progressContainer->hide();
    updateUpdateButtonEnabledStatus();
}

void FirmwareUpdateForm::updateUpdateButtonEnabledStatus() {
    // Recomputed on every edit of the path and on every configurator change; the button needs both
    // a configurator and a path naming an existing regular file, so a folder or a missing file
    // keeps it disabled.
    m_ui->submitButton->setEnabled(m_configurator && QFileInfo(m_ui->sourceFileEdit->text()).isFile());
}

void FirmwareUpdateForm::submitButtonClicked() {
    if (!m_configurator) {
        QX_ASSERT_WARN("firmware update requested without a device configurator");
        return;
    }
    const QString title = tr("Send firmware update file");
    const QString path = m_ui->sourceFileEdit->text();
    // The path is checked again because the file may have gone since it was chosen. Each failing
    // check shows one warning; a successful start shows nothing here, and its progress comes back
    // through the configurator's signals.
    if (!m_configurator->canUpdateFirmware())
        PlainMessageBox::show(this, QMessageBox::Warning, title,
                              tr("There is no send files functionality available."));
    else if (!QFileInfo(path).isFile())
        PlainMessageBox::show(this, QMessageBox::Warning, title,
                              tr("The path to the update package is not valid: %1").arg(path));
    else if (!m_configurator->updateFirmware(path))
        PlainMessageBox::show(this, QMessageBox::Warning, title, tr("Starting firmware update failed."));
}

void FirmwareUpdateForm::backButtonClicked() {
    Q_EMIT updateCancelled();
}

void FirmwareUpdateForm::chooseFirmwareUpdateBundle() {
    // Cancelling returns an empty path, which clears the edit and so disables the submit button
    // through textChanged.
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.tar.gz"));
    m_ui->sourceFileEdit->setText(QDir::toNativeSeparators(path));
}

void FirmwareUpdateForm::updateStateChanged(FirmwareUpdater::State state) {
    if (!m_configurator)
        return;
    QProgressBar* const bar = m_ui->progressBar;
    switch (state) {
    case FirmwareUpdater::STATE_INITIALIZED:
        // Marks a new attempt as running and forgets whether the host key was asked in an earlier
        // one; the form part stays locked until the attempt ends.
        m_updateRunning = true;
        m_hostKeyAsked = false;
        m_ui->formContainer->setEnabled(false);
        m_ui->progressContainer->show();
        bar->reset();
        // A 0..0 range turns the bar into a busy indicator, but it stays hidden until the upload
        // starts.
        bar->setRange(0, 0);
        bar->hide();
        break;
    case FirmwareUpdater::STATE_CONNECTING: {
        const Scanlet::DeviceInfoPtr unit = m_configurator->currentDevice();
        m_ui->statusLabel->setText(
            tr("Status: connecting to %1 ...").arg(unit ? unit->getDeviceIP().toString() : QString()));
        m_ui->spinner->start();
        break;
    }
    case FirmwareUpdater::STATE_PREPARING_UPDATE:
        m_ui->statusLabel->setText(tr("Status: preparing update ..."));
        break;
    case FirmwareUpdater::STATE_UPLOADING:
        m_ui->statusLabel->setText(tr("Status: uploading file ..."));
        // Reset first so the value from an earlier phase is gone; the range below is the bundle's
        // size, so a 3,221,225,472-byte file is clamped to 2,147,483,647.
        bar->reset();
        // The progress signals count in int: a bundle can never be larger.
        bar->setRange(0, int(qMin<qint64>(QFileInfo(m_ui->sourceFileEdit->text()).size(),
                                          std::numeric_limits<int>::max())));
        bar->show();
        break;
    case FirmwareUpdater::STATE_INSTALLING:
        m_ui->statusLabel->setText(tr("Status: running update ..."));
        bar->reset();
        // A percent scale until installationProgressed replaces the maximum with the step count.
        bar->setRange(0, 100);
        break;
    case FirmwareUpdater::STATE_UPDATE_FINISHED:
        // The form and progress parts are put back here; the success box and the end of
        // m_updateRunning come from firmwareUpdateFinished.
        stopSpinner();
        bar->hide();
        m_ui->formContainer->setEnabled(true);
        m_ui->progressContainer->hide();
        break;
    default:
        break;
    }
}

void FirmwareUpdateForm::uploadProgressed(int, int totalBytesWritten, int) {
    // Only the running total is used, measured against the range set at STATE_UPLOADING from the
    // file size.
    m_ui->progressBar->setValue(totalBytesWritten);
}

void FirmwareUpdateForm::installationProgressed(int step, int totalSteps, const QString& description) {
    m_ui->progressBar->setMaximum(totalSteps);
    // Shows completed steps rather than the current one: step 3 of 5 puts the bar at 2 of 5, and
    // steps 0 and 1 both show 0.
    m_ui->progressBar->setValue(step < 2 ? 0 : step - 1);
    m_ui->statusLabel->setText(tr("Status: running update (%1) ...").arg(description));
}

void FirmwareUpdateForm::firmwareUpdateFailed(int error, const QString& errorString) {
    showFailure(tr("Error %1: %2").arg(error).arg(errorString));
}

void FirmwareUpdateForm::firmwareUpdateTimedOut() {
    showFailure(tr("Firmware update seems to be timed out."));
}

void FirmwareUpdateForm::showFailure(const QString& text) {
    // Cleared first, so a host key signal arriving after the failure is no longer asked about.
    m_updateRunning = false;
    m_ui->statusLabel->setText(text);
    stopSpinner();
    m_ui->formContainer->setEnabled(true);
    if (m_hostKeyAsked) {
        // No box after the host key question: the status line stays and tells how the attempt ended.
        m_ui->progressBar->hide();
    } else {
        PlainMessageBox::show(this, QMessageBox::Warning, tr("Firmware Update Failed"), text);
        m_ui->progressContainer->hide();
    }
    Q_EMIT updateFailed();
}

void FirmwareUpdateForm::firmwareUpdateFinished() {
    // Ends the attempt and unlocks the form; the progress part is hidden and updateFinished is
    // emitted after the success box is shown.
    m_updateRunning = false;
    m_ui->formContainer->setEnabled(true);
    PlainMessageBox::show(this, QMessageBox::Information, tr("Firmware Update"),
                          tr("Firmware has been updated successfully."));
    m_ui->progressContainer->hide();
    Q_EMIT updateFinished();
}

void FirmwareUpdateForm::hostKeyChanged(const QString& identity, const QString& knownFingerprint,
                                        const QString& offeredFingerprint) {
    // Another form's job, or asked already in this attempt.
    if (!m_updateRunning || m_hostKeyAsked || !m_configurator)
        return;
    // Set before asking: the question's event loop may deliver the same signal again, and the flag
    // turns it away.
    m_hostKeyAsked = true;
    // The answer is not used here; with the flag set, any later failure of this attempt keeps its
    // status line in showFailure instead of adding a box.
    HostKeyQuestion::ask(this, m_configurator, identity, knownFingerprint, offeredFingerprint);
}

void FirmwareUpdateForm::stopSpinner() {
    m_ui->spinner->stop();
    m_ui->spinner->hide();
}

} // namespace quorix::DeviceConfigurator
