/*
 * Ties the panel to the application root. It owns the event journal and the alarm center, follows
 * the device manager's list to keep one current unit, and answers privilege questions through
 * PrivilegeTable. init() restores the remembered unit's MAC address, opens the journal beside the
 * settings file, attaches the alarm center, connects signals and starts a search. done() reverses
 * this and stores the MAC, and init() on a running controller calls done() first. Every change of
 * unit passes through makeCurrent(), which records the new unit's MAC and emits
 * currentDeviceChanged.
 */
#include "core/GuiController.h"

#include "alarms/AlarmCenter.h"
#include "journal/EventJournal.h"

#include "core/GuiSettingsTypes.h"
#include "core/PrivilegeTable.h"
#include "device/DeviceManager.h"
#include "scanlet/StatefulScanletInterface.h"
#include "settings/QuorixSettings.h"

#include <QDir>
#include <QFileInfo>

namespace quorix::Panelkit {

namespace {
// The remembered unit's MAC address is stored under this group and key; init(true) removes the
// whole group.
const QString stateGroup = QStringLiteral("Panelkit");
const QString currentUnitKey = QStringLiteral("CurrentUnit");
} // namespace

using Application::Device;
using Application::RightsManager;

// The journal and the alarm center are created once and live as long as the controller; init() and
// done() only attach and detach them.
GuiController::GuiController(Application::Application* app, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_journal(std::make_unique<Application::EventJournal>())
    , m_alarms(std::make_unique<Application::AlarmCenter>()) {
    GuiSettingsTypes::registerWithSettings();
}

GuiController::~GuiController() = default;

// Returns false only when the root is gone. With reset the remembered MAC is empty, so the first
// listed unit becomes current.
bool GuiController::init(bool reset) {
    if (!m_app)
        return false;
    // Running done() first keeps the signals from being connected twice.
    if (m_running)
        done();
    Application::settings::QuorixSettings* settings = m_app->getSettings();
    if (reset) {
        m_rememberedMac.clear();
        if (settings)
            settings->remove(stateGroup, QString());
    } else if (settings) {
        m_rememberedMac = settings->value(stateGroup, currentUnitKey).toString();
    }
    connect(m_app, &Application::Application::accessLevelChanged, this, &GuiController::accessLevelChanged);
    m_deviceManager = m_app->deviceManager();
    // The alarms follow a new unit before the panel connects it, so that its first states are recorded.
    openJournal();
    // A journal that failed to open is handed over as null.
    m_alarms->setJournal(m_journal->isOpen() ? m_journal.get() : nullptr);
    m_alarms->setDeviceManager(m_deviceManager);
    if (m_deviceManager)
        connect(m_deviceManager, &Application::DeviceManager::devicesChanged, this,
                &GuiController::onDevicesChanged);
    // Set before searchNow(), which returns early while not running.
    m_running = true;
    // The device manager's own first search comes much later.
    searchNow();
    // Picks a current unit from the units already listed, without waiting for devicesChanged.
    onDevicesChanged();
    return true;
}

// Returns early when not running, so a second call, or a call before init(), changes nothing.
bool GuiController::done() {
    if (!m_running)
        return true;
    // Stored first, while the remembered MAC still names the last current unit.
    rememberCurrentDevice();
    m_alarms->setDeviceManager(nullptr);
    m_alarms->setJournal(nullptr);
    m_journal->close();
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    if (m_deviceManager)
        disconnect(m_deviceManager, nullptr, this, nullptr);
    // Once this is cleared, selectAdjacentDevice() and onDevicesChanged() return early until the
    // next init().
    m_deviceManager.clear();
    m_running = false;
    return true;
}

// Without settings, or with an empty settings file name, no journal is opened.
void GuiController::openJournal() {
    const Application::settings::QuorixSettings* settings = m_app->getSettings();
    const QString settingsFile = settings ? settings->fileName() : QString();
    if (settingsFile.isEmpty())
        return;
    // A journal that cannot be opened leaves the panel working without one; it logs why.
    m_journal->open(QFileInfo(settingsFile)
                        .absoluteDir()
                        .filePath(QString::fromLatin1(Application::EventJournal::FILE_NAME)));
}

Application::DeviceInterface* GuiController::deviceInterface() const {
    return m_app.data();
}

Application::ApplicationInterface* GuiController::applicationInterface() const {
    return m_app.data();
}

RightsManager* GuiController::rightsManager() const {
    return m_app ? m_app->rightsManager() : nullptr;
}

bool GuiController::can(Privilege privilege) const {
    return PrivilegeTable::allows(currentAccessLevel(), privilege);
}

GuiController::AccessLevel GuiController::currentAccessLevel() const {
    const RightsManager* rights = rightsManager();
    return rights ? rights->accessLevel() : RightsManager::INVALID_LEVEL;
}

void GuiController::setCurrentDevice(unsigned id) {
    // Id 0 clears the current unit without asking the root.
    makeCurrent(m_app && id != 0 ? m_app->getDevice(id) : QSharedPointer<Device>());
}

void GuiController::selectAdjacentDevice(int step) {
    if (!m_deviceManager)
        return;
    const QList<QSharedPointer<Device>> devices = m_deviceManager->deviceList();
    if (devices.isEmpty())
        return;
    // With four units and the current one at index 3, step 1 gives (3+1+4)%4 = 0, and step -1 at
    // index 0 gives (0-1+4)%4 = 3; adding the size keeps the sum non-negative for step -1. Without
    // a current unit, indexOf gives -1 and the first unit is chosen.
    const int at = devices.indexOf(m_currentDevice);
    const int next = at < 0 ? 0 : (at + step + int(devices.size())) % int(devices.size());
    makeCurrent(devices.at(next));
}

void GuiController::searchNow() {
    if (!m_app || !m_running)
        return;
    if (Scanlet::StatefulScanletInterface* scanlet = m_app->getScanlet())
        scanlet->sendSearchRequest(SearchTimeoutMs);
}

void GuiController::requestPage(int page) {
    Q_EMIT pageRequested(page);
}

void GuiController::onDevicesChanged() {
    if (!m_deviceManager)
        return;
    const QList<QSharedPointer<Device>> devices = m_deviceManager->deviceList();
    // A current unit that is still listed stays current.
    if (m_currentDevice && devices.contains(m_currentDevice))
        return;
    if (m_currentDevice)
        makeCurrent({});
    // The panel sits at its machine's unit: the remembered one, else the first found.
    for (const QSharedPointer<Device>& device : devices) {
        // An empty remembered MAC takes the first unit. Otherwise only the remembered unit is
        // taken, and if it is not listed no unit becomes current.
        if (m_rememberedMac.isEmpty() || device->deviceInfo()->getMacAddress() == m_rememberedMac) {
            makeCurrent(device);
            // Only a unit chosen here gets its connection activated; setCurrentDevice() does not
            // activate one.
            device->activateDeviceConnection();
            return;
        }
    }
}

void GuiController::makeCurrent(const QSharedPointer<Device>& device) {
    // A repeated unit emits no signal.
    if (device == m_currentDevice)
        return;
    m_currentDevice = device;
    // Clearing the unit keeps the last MAC, so done() still stores it.
    if (device)
        m_rememberedMac = device->deviceInfo()->getMacAddress();
    Q_EMIT currentDeviceChanged();
}

void GuiController::rememberCurrentDevice() {
    // An empty MAC is not written, which leaves any stored value in place.
    if (m_app && m_app->getSettings() && !m_rememberedMac.isEmpty())
        m_app->getSettings()->setValue(stateGroup, currentUnitKey, m_rememberedMac);
}

} // namespace quorix::Panelkit
