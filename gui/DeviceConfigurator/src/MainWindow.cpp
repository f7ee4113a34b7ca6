/*
 * Wires the window to its configurator. A search clears the list, each found unit is added once
 * under its listKey, and selecting an item makes that unit the configurator's current one and
 * shows it in the details. Items keep their key in Qt::UserRole, which links them to the records
 * in m_devices. The list's enabled state is recomputed from the configurator's state and
 * m_awaitingFollowUp on each state change and on each event that sets the flag. The update dialog
 * is made on first use and reused.
 */
#include "MainWindow.h"

#include "DetailsWidget.h"
#include "UpdateDeviceConfiguratorDialog.h"
#include "ui_MainWindow.h"

#include <logtap/Log4CxxPrintWrapper.h>
#include <logtap/QtAssert.h>

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

namespace quorix::DeviceConfigurator {

using Configlet::DeviceConfigurator;
using Scanlet::DeviceInfoPtr;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::MainWindow>())
    , m_detailsWidget(nullptr)
    , m_kaIcon(QStringLiteral(":/DeviceConfigurator/resources/KA4410.png"))
    , m_kIcon(QStringLiteral(":/DeviceConfigurator/resources/K4410.png"))
    , m_logger(log4cxx::Logger::getLogger("quorix.DeviceConfigurator.MainWindow")) {
    m_ui->setupUi(this);
    // The style sheet names the animation's text; it is not translated, so the button gets it after polish.
    m_ui->searchButton->ensurePolished();
    m_ui->searchButton->setProgressDisplayText(tr("Searching"));

    m_detailsWidget = new DetailsWidget(m_ui->centralWidget);
    m_detailsWidget->setDeviceConfigurator(&m_configurator);
    m_ui->mainAreaLayout->addWidget(m_detailsWidget);
    m_detailsWidget->hide();

    connect(m_ui->searchButton, &QPushButton::clicked, &m_configurator, &DeviceConfigurator::findDevices);
    // qOverload picks the two-argument stateChanged, which the slot needs to tell a finished
    // search or refresh from other returns to READY.
    connect(
        &m_configurator,
        qOverload<DeviceConfigurator::State, DeviceConfigurator::State>(&DeviceConfigurator::stateChanged),
        this, &MainWindow::onConfiguratorStateChanged);
    connect(&m_configurator, &DeviceConfigurator::newDeviceFound, this, &MainWindow::onDeviceFound);
    connect(&m_configurator, &DeviceConfigurator::deviceInfoChanged, this,
            &MainWindow::updateCurrentDeviceInfo);
    connect(&m_configurator, &DeviceConfigurator::networkConfigurationChanged, this,
            &MainWindow::searchAfterNetworkChange);
    // Holds the list disabled after an update until the configurator passes from
    // REFRESH_CURRENT_DEVICE_INFO to READY, which clears the flag in onConfiguratorStateChanged.
    connect(&m_configurator, &DeviceConfigurator::firmwareUpdateFinished, this, [this] {
        m_awaitingFollowUp = true;
        updateListEnabled();
    });
    connect(m_ui->deviceListWidget, &QListWidget::itemSelectionChanged, this,
            &MainWindow::onDeviceSelectionChanged);

    // A service task without a menu entry.
    auto* updateAction = new QAction(tr("Update Device Configurator"), this);
    updateAction->setObjectName(QStringLiteral("updateDeviceConfiguratorAction"));
    updateAction->setShortcut(Qt::Key_F11);
    updateAction->setShortcutContext(Qt::WindowShortcut);
    addAction(updateAction);
    connect(updateAction, &QAction::triggered, this, &MainWindow::showDeviceConfiguratorUpdateDialog);

    // The first search runs from the event loop, 100 ms after it is running, not inside the
    // constructor.
    QTimer::singleShot(startUpSearchDelayMs, this, &MainWindow::startFindDevices);
}

MainWindow::~MainWindow() = default;

QString MainWindow::listKey(const DeviceInfoPtr& deviceInfo) {
    if (!deviceInfo)
        return {};
    const QString serial = deviceInfo->getSerialNumber();
    // An empty serial or "UNDEFINED" falls back to the MAC address; two such units with one MAC
    // address would share one entry.
    return serial.isEmpty() || serial == QLatin1String("UNDEFINED") ? deviceInfo->getMacAddress() : serial;
}

void MainWindow::describe(QListWidgetItem* item, const DeviceInfoPtr& deviceInfo) const {
    item->setText(tr("IP: %1\nName: %2\nAddress: %3")
                      .arg(deviceInfo->getDeviceIP().toString(), deviceInfo->getDeviceName())
                      .arg(deviceInfo->getDeviceAddress()));
    item->setIcon(deviceInfo->getTypeLabel() == QLatin1String("KA4410") ? m_kaIcon : m_kIcon);
    // The key links the item back to its record in m_devices.
    item->setData(Qt::UserRole, listKey(deviceInfo));
}

void MainWindow::startFindDevices() {
    // Its result is not used: if the configurator cannot search now, nothing is listed until the
    // user searches.
    m_configurator.findDevices();
}

// A unit with a new address is searched for again, once it has had the time to take the address: it
// answers before it changes, and a search at once would list it where it was.
void MainWindow::searchAfterNetworkChange() {
    // Set before waiting, so the list stays disabled during the delay too.
    m_awaitingFollowUp = true;
    updateListEnabled();
    QTimer::singleShot(searchAfterNetworkChangeDelayMs, this, [this] {
        // A started search moves the configurator to SEARCHING, which clears the flag itself.
        if (m_configurator.findDevices())
            return;
        // busy with another request meanwhile: the user searches when it suits
        m_awaitingFollowUp = false;
        updateListEnabled();
    });
}

void MainWindow::onConfiguratorStateChanged(DeviceConfigurator::State newState,
                                            DeviceConfigurator::State oldState) {
    m_ui->searchButton->setEnabled(newState == DeviceConfigurator::READY);
    // The flag ends when a new search starts or when the refresh after a job returns to READY;
    // READY reached from any other state leaves it as it is.
    if (newState == DeviceConfigurator::SEARCHING ||
        (newState == DeviceConfigurator::READY &&
         oldState == DeviceConfigurator::REFRESH_CURRENT_DEVICE_INFO))
        m_awaitingFollowUp = false;
    updateListEnabled();
    if (newState == DeviceConfigurator::SEARCHING) {
        // A new search starts from nothing: the configurator's found units, the key map and the
        // items are all dropped.
        m_configurator.clearFoundDevices();
        m_devices.clear();
        m_ui->deviceListWidget->clear();
        m_ui->searchButton->startProgress();
    } else if (newState == DeviceConfigurator::READY && oldState == DeviceConfigurator::SEARCHING) {
        m_ui->searchButton->endProgress();
    }
}

void MainWindow::updateListEnabled() {
    // Requests, jobs and the refresh after them work on the selected unit: it must stay selected.
    const DeviceConfigurator::State state = m_configurator.state();
    // For example during UPDATING_FIRMWARE, or in READY while a follow-up is awaited, the list is
    // disabled.
    m_ui->deviceListWidget->setEnabled(state == DeviceConfigurator::SEARCHING ||
                                       (state == DeviceConfigurator::READY && !m_awaitingFollowUp));
}

void MainWindow::onDeviceFound(const DeviceInfoPtr& deviceInfo) {
    const QString key = listKey(deviceInfo);
    // A unit that answers twice keeps its first record and item.
    if (m_devices.contains(key))
        return;
    m_devices.insert(key, deviceInfo);
    auto* item = new QListWidgetItem;
    describe(item, deviceInfo);
    m_ui->deviceListWidget->addItem(item);
}

void MainWindow::onDeviceSelectionChanged() {
    const QList<QListWidgetItem*> selected = m_ui->deviceListWidget->selectedItems();
    if (selected.isEmpty()) {
        m_configurator.setCurrentDevice({});
        m_detailsWidget->unsetDeviceInfo();
        m_detailsWidget->hide();
        return;
    }
    // The first selected item's key finds the record; if that key is missing from the map, the
    // current unit and the details are left unchanged.
    const DeviceInfoPtr record = m_devices.value(selected.constFirst()->data(Qt::UserRole).toString());
    if (!record) {
        QX_ASSERT_WARN("selected unit is not in the list of found units");
        return;
    }
    m_configurator.setCurrentDevice(record);
    m_detailsWidget->setDeviceInfo(record);
    m_detailsWidget->show();
}

void MainWindow::updateCurrentDeviceInfo() {
    const DeviceInfoPtr current = m_configurator.currentDevice();
    const QString newKey = listKey(current);
    // The current item is taken to be the current unit's, which relies on the list being disabled
    // while the unit is worked on. Example: a serial changing from "UNDEFINED" to a real one moves
    // the record from its MAC key to the serial key and rewrites the item.
    QListWidgetItem* item = m_ui->deviceListWidget->currentItem();
    const QString oldKey = item ? item->data(Qt::UserRole).toString() : QString();
    if (oldKey.isEmpty())
        return;
    m_devices.remove(oldKey);
    if (!newKey.isEmpty()) {
        m_devices.insert(newKey, current);
        describe(item, current);
        m_detailsWidget->setDeviceInfo(current);
        return;
    }
    // No key means the configurator has no current unit any more: the item is deleted, and the
    // list's current item and the details are cleared.
    delete item;
    if (m_ui->deviceListWidget->count() > 0)
        m_ui->deviceListWidget->setCurrentItem(nullptr);
    m_detailsWidget->unsetDeviceInfo();
    m_detailsWidget->hide();
}

void MainWindow::showDeviceConfiguratorUpdateDialog() {
    // Made on first use with this window as its parent, then reused; the store and the reset are
    // applied at every opening.
    if (!m_updateDialog)
        m_updateDialog = new UpdateDeviceConfiguratorDialog(this);
    m_updateDialog->setHostKeyStore(m_configurator.hostKeyStore());
    m_updateDialog->reset();
    m_updateDialog->show();
    m_updateDialog->raise();
    m_updateDialog->activateWindow();
}

QString MainWindow::runningJobUnit() const {
    // A job running in the update dialog is reported before the configurator's.
    if (m_updateDialog && m_updateDialog->isRunning())
        return m_updateDialog->ipAddressText();
    switch (m_configurator.state()) {
    case DeviceConfigurator::UPDATING_FIRMWARE:
    case DeviceConfigurator::CREATING_BACKUP:
    case DeviceConfigurator::RESTORING_BACKUP: {
        const DeviceInfoPtr unit = m_configurator.currentDevice();
        // An empty but non-null string: a job counts as running even when its unit's address is
        // unknown, and closeEvent tests isNull, not isEmpty.
        return unit ? unit->getDeviceIP().toString() : QStringLiteral("");
    }
    default:
        return {};
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const QString unit = runningJobUnit();
    if (unit.isNull()) {
        event->accept();
        return;
    }
    QMessageBox box(
        QMessageBox::Question, windowTitle(),
        tr("A job is still running on %1. Quit anyway? The program waits until the job has ended.").arg(unit),
        QMessageBox::Yes | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(tr("Quit"));
    // Cancel is the default, so pressing Enter keeps the window open.
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // The configurator's and the dialog's destructors wait for their jobs; the windows go away meanwhile.
    // The job may have ended while the question was open.
    if (!runningJobUnit().isNull())
        log4cxx::Log4CxxPrintWrapper::print(m_logger, log4cxx::Level::getInfo(),
                                            "waiting for the running job to end before quitting");
    if (m_updateDialog)
        m_updateDialog->hide();
    event->accept();
}

} // namespace quorix::DeviceConfigurator
