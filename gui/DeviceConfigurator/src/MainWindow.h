#ifndef DEVICECONFIGURATOR_MAINWINDOW_H
#define DEVICECONFIGURATOR_MAINWINDOW_H

#include <configlet/DeviceConfigurator.h>

#include <log4cxx/logger.h>

#include <QIcon>
#include <QMainWindow>
#include <QMap>

#include <memory>

class QListWidgetItem;

namespace Ui {
class MainWindow;
}

namespace quorix::DeviceConfigurator {

class DetailsWidget;
class UpdateDeviceConfiguratorDialog;

// The program's window: the units found by the last search on the left, the selected one's details on
// the right. All work on units goes through the configurator it owns. While a request or job runs, and
// until the refresh that follows it has ended, the list is disabled, so that the unit being worked on
// stays the selected one. Closing it while a job runs asks first, then waits for the job to end.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int startUpSearchDelayMs = 100;
    // From a unit's answer to a network change to the search for it.
    static constexpr int searchAfterNetworkChangeDelayMs = 1000;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Configlet::DeviceConfigurator& configurator() { return m_configurator; }
    // A unit's key in the list: its serial number, or its MAC address without a usable one.
    static QString listKey(const Scanlet::DeviceInfoPtr& deviceInfo);

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void startFindDevices();
    void searchAfterNetworkChange();
    void onConfiguratorStateChanged(quorix::Configlet::DeviceConfigurator::State newState,
                                    quorix::Configlet::DeviceConfigurator::State oldState);
    void onDeviceFound(const quorix::Scanlet::DeviceInfoPtr& deviceInfo);
    void onDeviceSelectionChanged();
    void updateCurrentDeviceInfo();
    void showDeviceConfiguratorUpdateDialog();

private:
    void describe(QListWidgetItem* item, const Scanlet::DeviceInfoPtr& deviceInfo) const;
    void updateListEnabled();
    // The address of the unit a job runs on, null while none runs.
    QString runningJobUnit() const;

    std::unique_ptr<Ui::MainWindow> m_ui;
    Configlet::DeviceConfigurator m_configurator;
    QMap<QString, Scanlet::DeviceInfoPtr> m_devices;
    DetailsWidget* m_detailsWidget;
    UpdateDeviceConfiguratorDialog* m_updateDialog = nullptr;
    // Made once and shared by the items: an icon reads its whole picture when it is made, and a plant
    // lists hundreds of units.
    const QIcon m_kaIcon;
    const QIcon m_kIcon;
    // From a finished firmware update until the refresh after it, and from a network change until the
    // search after it: the configurator rests meanwhile.
    bool m_awaitingFollowUp = false;
    log4cxx::LoggerPtr m_logger;
};

} // namespace quorix::DeviceConfigurator

#endif
