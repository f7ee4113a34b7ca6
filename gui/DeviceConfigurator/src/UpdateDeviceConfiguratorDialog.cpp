/*
 * Drives one update of a unit's maintenance program from a dialog. The user picks a file and an
 * address; runUpdate() creates a DeviceConfiguratorUpdater, moves it to the dialog's worker thread
 * and queues the run there. The updater's signals return to slots that drive the status label,
 * spinner, progress bar and log. m_running and m_control hold from runUpdate() until onFinished().
 * The inputs stay disabled through the run and afterwards, until reset(). The update button is
 * enabled only for an existing file, a unicast host address and a passing SSH library check.
 */
#include "UpdateDeviceConfiguratorDialog.h"

#include "HostKeyQuestion.h"
#include "ui_UpdateDeviceConfiguratorDialog.h"

#include <configlet/NetworkAddressRules.h>
#include <configlet/jobs/JobControl.h>
#include <configlet/ssh/HostKeyStore.h>
#include <configlet/ssh/SshClient.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <limits>

namespace quorix::DeviceConfigurator {

using Configlet::DeviceConfiguratorUpdater;

UpdateDeviceConfiguratorDialog::UpdateDeviceConfiguratorDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UpdateDeviceConfiguratorDialog>()) {
    m_ui->setupUi(this);
    m_ui->spinner->setStatusLineStyle();
    m_ui->statusLabel->setTextFormat(Qt::PlainText);
    // An error names the store file and both fingerprints: wrapped, it leaves the dialog's width alone.
    m_ui->statusLabel->setWordWrap(true);
    m_ui->ipAddressEdit->setIpAddress(QHostAddress(QStringLiteral("192.168.149.1")));
    m_thread.setObjectName(QStringLiteral("DeviceConfiguratorUpdate"));
    // Paces the growing dots of the status label; see onStatusLabelTimeout().
    m_statusTimer.setInterval(statusIntervalMs);

    connect(m_ui->chooseFileButton, &QPushButton::clicked, this, &UpdateDeviceConfiguratorDialog::chooseFile);
    connect(m_ui->selectedFileLineEdit, &QLineEdit::textChanged, this,
            &UpdateDeviceConfiguratorDialog::updateUpdateButtonEnabledStatus);
    connect(m_ui->ipAddressEdit, &utils::IPv4AddressWidget::ipAddressChanged, this,
            &UpdateDeviceConfiguratorDialog::updateUpdateButtonEnabledStatus);
    connect(m_ui->updateButton, &QPushButton::clicked, this, &UpdateDeviceConfiguratorDialog::runUpdate);
    connect(&m_statusTimer, &QTimer::timeout, this, &UpdateDeviceConfiguratorDialog::onStatusLabelTimeout);
    // Runs the SSH check once at construction and sets the initial hidden widgets and button
    // state.
    reset();
}

UpdateDeviceConfiguratorDialog::~UpdateDeviceConfiguratorDialog() {
    // m_control is set only while a run is going, so abort goes only to a live job. quit() then
    // ends the worker thread's event loop, and its finished signal is what schedules the updaters'
    // deletion.
    if (m_running && m_control)
        m_control->abort();
    m_thread.quit();
    m_thread.wait();
}

void UpdateDeviceConfiguratorDialog::setHostKeyStore(const QSharedPointer<Configlet::HostKeyStore>& store) {
    m_hostKeyStore = store;
}

QString UpdateDeviceConfiguratorDialog::ipAddressText() const {
    return m_ui->ipAddressEdit->ipAddress().toString();
}

bool UpdateDeviceConfiguratorDialog::sshCheckPasses() {
    // Only a success is cached; after a failure, each call builds a new SshClient and tries init()
    // again.
    if (!m_sshCheckSucceeded) {
        Configlet::SshClient client;
        m_sshCheckSucceeded = client.init();
        client.cleanup();
    }
    return m_sshCheckSucceeded;
}

void UpdateDeviceConfiguratorDialog::reset() {
    // Returning early keeps a reset during a run from re-enabling the inputs of a job still in
    // progress.
    if (m_running)
        return;
    m_ui->updateButton->setEnabled(false);
    m_ui->statusLabel->hide();
    m_ui->progressBar->hide();
    m_ui->log->hide();
    stopSpinner();
    setInputsEnabled(true);
    // Checked here rather than on every key press: a missing library is reported once per opening.
    m_sshAvailable = sshCheckPasses();
    updateUpdateButtonEnabledStatus();
}

void UpdateDeviceConfiguratorDialog::setInputsEnabled(bool enabled) {
    m_ui->chooseFileButton->setEnabled(enabled);
    m_ui->selectedFileLineEdit->setEnabled(enabled);
    m_ui->ipAddressEdit->setEnabled(enabled);
    m_ui->updateButton->setEnabled(enabled);
}

void UpdateDeviceConfiguratorDialog::updateUpdateButtonEnabledStatus() {
    // While a run has the inputs disabled, a textChanged or ipAddressChanged signal must not
    // re-enable the update button, so this returns at once.
    if (!m_ui->selectedFileLineEdit->isEnabled())
        return;
    // 0.0.0.0 or a loopback address would reach this PC's own SSH server with the units' credentials.
    const bool ready = QFileInfo(m_ui->selectedFileLineEdit->text()).isFile() &&
                       Configlet::NetworkAddressRules::isUnicastHostAddress(m_ui->ipAddressEdit->ipAddress());
    m_ui->updateButton->setEnabled(ready && m_sshAvailable);
    if (m_sshAvailable) {
        m_ui->statusLabel->hide();
    } else {
        m_ui->statusLabel->setText(tr("Device Configurator installation seems to be incomplete."));
        m_ui->statusLabel->show();
    }
}

void UpdateDeviceConfiguratorDialog::chooseFile() {
    // Cancelling returns an empty path, which empties the line edit; the textChanged slot then
    // disables the update button, since an empty path is no file.
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("qx5200_deviceconfigurator"));
    m_ui->selectedFileLineEdit->setText(QDir::toNativeSeparators(path));
}

void UpdateDeviceConfiguratorDialog::runUpdate() {
    setInputsEnabled(false);
    m_ui->statusLabel->clear();
    m_ui->log->clear();
    // The State enum crosses threads in queued signals, so it is registered under the name written
    // in the signal's signature.
    qRegisterMetaType<DeviceConfiguratorUpdater::State>(
        "quorix::Configlet::DeviceConfiguratorUpdater::State");
    // The updater has no parent because moveToThread() needs a parentless object. The control is
    // taken before the move so the GUI thread can abort through it.
    auto* updater = new DeviceConfiguratorUpdater;
    if (m_hostKeyStore)
        updater->setHostKeyStore(m_hostKeyStore);
    m_control = updater->control();
    updater->moveToThread(&m_thread);
    // Updaters are deleted only when the worker thread finishes, which happens in the destructor.
    // The thread is started once and reused by later runs.
    connect(&m_thread, &QThread::finished, updater, &QObject::deleteLater);
    connect(updater, &DeviceConfiguratorUpdater::stateChanged, this,
            &UpdateDeviceConfiguratorDialog::onStateChange);
    connect(updater, &DeviceConfiguratorUpdater::uploadProgressed, this,
            &UpdateDeviceConfiguratorDialog::onUploadProgress);
    connect(updater, &DeviceConfiguratorUpdater::error, this, &UpdateDeviceConfiguratorDialog::onError);
    connect(updater, &DeviceConfiguratorUpdater::hostKeyMismatch, this,
            &UpdateDeviceConfiguratorDialog::onHostKeyMismatch);
    connect(updater, &DeviceConfiguratorUpdater::finished, this, &UpdateDeviceConfiguratorDialog::onFinished);
    if (!m_thread.isRunning())
        m_thread.start(QThread::InheritPriority);
    m_running = true;
    // Each run may ask only once about a changed host key; see onHostKeyMismatch().
    m_hostKeyAsked = false;
    const QString address = ipAddressText();
    const QString path = m_ui->selectedFileLineEdit->text();
    // Address and path are copied at click time. The queued call makes runUpdate execute on the
    // worker thread, not the GUI thread.
    QMetaObject::invokeMethod(
        updater, [updater, address, path] { updater->runUpdate(address, path); }, Qt::QueuedConnection);
}

void UpdateDeviceConfiguratorDialog::onStateChange(DeviceConfiguratorUpdater::State state) {
    m_ui->statusLabel->show();
    switch (state) {
    case DeviceConfiguratorUpdater::STATE_CONNECTING:
        m_ui->statusLabel->setText(tr("Status: connecting to %1 ...").arg(ipAddressText()));
        // The timer starts with the first state and stops at success or error. In between, each
        // state's text gets dots appended.
        m_statusTimer.start();
        m_ui->spinner->show();
        m_ui->spinner->start();
        break;
    case DeviceConfiguratorUpdater::STATE_PREPARING_UPDATE:
        m_ui->statusLabel->setText(tr("Status: preparing update ..."));
        break;
    case DeviceConfiguratorUpdater::STATE_UPLOADING: {
        m_ui->statusLabel->setText(tr("Status: uploading file ..."));
        // The progress signals count in int: the program can never be larger.
        const qint64 size = QFileInfo(m_ui->selectedFileLineEdit->text()).size();
        m_ui->progressBar->setRange(0, int(qMin<qint64>(size, std::numeric_limits<int>::max())));
        m_ui->progressBar->setValue(0);
        m_ui->progressBar->show();
        break;
    }
    case DeviceConfiguratorUpdater::STATE_INSTALLING:
        m_ui->statusLabel->setText(tr("Status: running update ..."));
        m_ui->progressBar->hide();
        break;
    case DeviceConfiguratorUpdater::STATE_UPDATE_FINISHED:
        m_statusTimer.stop();
        // Stopping the timer first keeps dots from being appended to the success text.
        m_ui->statusLabel->setText(tr("Status: Device Configurator successfully updated. ") + QChar(0x2713));
        stopSpinner();
        break;
    // Other states leave the label as it is but are still passed on through stateChanged.
    default:
        break;
    }
    Q_EMIT stateChanged(state);
}

void UpdateDeviceConfiguratorDialog::onUploadProgress(int, int totalBytesWritten, int) {
    // The value counts against the range set at STATE_UPLOADING from the file size; the first and
    // third arguments go unused.
    m_ui->progressBar->setValue(totalBytesWritten);
}

void UpdateDeviceConfiguratorDialog::onError(int error, const QString& errorString) {
    m_statusTimer.stop();
    // The label shows only the latest error, while the log collects every error of the run. The
    // run itself ends only at onFinished().
    const QString line = tr("Error %1: %2").arg(error).arg(errorString);
    m_ui->statusLabel->setText(line);
    stopSpinner();
    m_ui->log->show();
    m_ui->log->appendPlainText(line);
}

void UpdateDeviceConfiguratorDialog::onStatusLabelTimeout() {
    if (m_ui->statusLabel->isHidden())
        return;
    QString text = m_ui->statusLabel->text();
    // Cycles the trailing dots between one and five. A state text ends with three dots and each
    // tick adds one; at five, four are chopped, so "..." becomes "....", then ".....", then ".".
    if (text.endsWith(QLatin1String(".....")))
        text.chop(4);
    else
        text.append(u'.');
    m_ui->statusLabel->setText(text);
}

void UpdateDeviceConfiguratorDialog::onHostKeyMismatch(const QString& identity,
                                                       const QString& knownFingerprint,
                                                       const QString& offeredFingerprint) {
    // Once per run: the errors that follow need no further question.
    if (m_hostKeyAsked)
        return;
    m_hostKeyAsked = true;
    // Falls back to the shared store when none was set.
    HostKeyQuestion::ask(this, m_hostKeyStore ? m_hostKeyStore : Configlet::HostKeyStore::defaultStore(),
                         identity, knownFingerprint, offeredFingerprint);
}

void UpdateDeviceConfiguratorDialog::onFinished() {
    // The inputs stay disabled here; only reset() prepares the next run.
    m_running = false;
    m_control.reset();
}

void UpdateDeviceConfiguratorDialog::stopSpinner() {
    m_ui->spinner->stop();
    m_ui->spinner->hide();
}

} // namespace quorix::DeviceConfigurator
