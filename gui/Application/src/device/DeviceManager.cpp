/*
 * Keeps the list of units the scanlet finds, asks the scanlet for a new search every
 * SEARCH_INTERVAL_MS, and turns each found-devices notification into changes to that list. Units
 * that appear are queued in m_pendingOrder and m_pendingInfos, then created as Device objects in
 * slices: one slice at once, the rest through a zero-delay single-shot timer on later turns of the
 * event loop. Units that vanish are either dropped into m_released, which gives up a few shared
 * pointers per turn, or kept as connection-loss candidates. A candidate is judged on the next
 * notification. devicesChanged() follows any change to the device map.
 */
#include "device/DeviceManager.h"

#include "core/Application.h"
#include "logtap/EscapedText.h"
#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/ScopedBlockIndentation.h"
#include "scanlet/StatefulScanletInterface.h"

#include <QElapsedTimer>
#include <QStringList>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

// A single shot with zero interval runs continueSlices() in a following turn of the event loop,
// and only while runSlice() leaves work behind.
DeviceManager::DeviceManager(QObject* parent)
    : QObject(parent) {
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &DeviceManager::continueSlices);
}

DeviceManager::~DeviceManager() = default;

const log4cxx::LoggerPtr& DeviceManager::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.DeviceManager");
    return logger;
}

// UniqueConnection keeps a repeated init() from connecting the timer twice. The first search
// request goes out only after one full interval.
bool DeviceManager::init() {
    m_searchTimer.setInterval(SEARCH_INTERVAL_MS);
    connect(&m_searchTimer, &QTimer::timeout, this, &DeviceManager::timerElapsed, Qt::UniqueConnection);
    m_searchTimer.start();
    return true;
}

bool DeviceManager::done() {
    m_searchTimer.stop();
    disconnect(&m_searchTimer, &QTimer::timeout, this, &DeviceManager::timerElapsed);
    return true;
}

// The previous scanlet is disconnected first, so its notifications stop arriving here. A null
// scanlet only detaches, and a new one is told the current maximum at once.
void DeviceManager::setScanlet(Scanlet::StatefulScanletInterface* scanlet) {
    if (m_scanlet)
        disconnect(m_scanlet, &Scanlet::StatefulScanletInterface::foundDevicesChanged, this,
                   &DeviceManager::onFoundDevicesChanged);
    m_scanlet = scanlet;
    if (!m_scanlet)
        return;
    m_scanlet->setMaxFoundDevices(m_maxDevices);
    if (!connect(m_scanlet, &Scanlet::StatefulScanletInterface::foundDevicesChanged, this,
                 &DeviceManager::onFoundDevicesChanged))
        QX_LOG_LOCATED(getLogger(), Level::getWarn(),
                       "DeviceManager: could not connect to foundDevicesChanged");
}

// Only devices created afterwards in runSlice() receive this application; devices that already
// exist keep the one they were given.
void DeviceManager::setParentApp(Application* app) {
    m_parentApp = app;
}

// Negative values become 0. With 0, addPending() refuses every new unit, because size plus pending
// is always at least 0. Devices already created are kept.
void DeviceManager::setMaxDevices(int maxDevices) {
    m_maxDevices = qMax(0, maxDevices);
    if (m_scanlet)
        m_scanlet->setMaxFoundDevices(m_maxDevices);
}

// An unknown id gives a null shared pointer.
QSharedPointer<Device> DeviceManager::device(Scanlet::DeviceIdentification id) const {
    return m_devices.value(id);
}

QList<QSharedPointer<Device>> DeviceManager::deviceList() const {
    return m_devices.values();
}

// Counts created devices only; units still waiting in the pending queue are not included.
unsigned int DeviceManager::numberOfDevices() const {
    return unsigned(m_devices.size());
}

// Does nothing while no scanlet is set.
void DeviceManager::timerElapsed() {
    if (m_scanlet)
        m_scanlet->sendSearchRequest(SEARCH_TIMEOUT_MS);
}

// The name is escaped because it comes from the unit. The ip part stays empty when the device has
// no info.
QString DeviceManager::deviceText(const Device& device) {
    const Scanlet::DeviceInfoPtr info = device.deviceInfo();
    return QStringLiteral("%1, id: %2, ip: %3")
        .arg(quorix::format::escapeControlCharacters(device.deviceName()), QString::number(device.deviceId()),
             info ? info->getDeviceIP().toString() : QString());
}

// Returns before building the key list when trace output is off.
void DeviceManager::traceKeys(const char* heading) const {
    if (!Log4CxxPrintWrapper::isEnabled(getLogger(), Level::getTrace()))
        return;
    QStringList keys;
    for (const Scanlet::DeviceIdentification id : m_devices.keys())
        keys << QString::number(id);
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                               QLatin1String(heading) + keys.join(QLatin1String(", ")));
}

void DeviceManager::onFoundDevicesChanged(const Scanlet::DeviceInfoPtrList& addedDevices,
                                          const Scanlet::DeviceInfoPtrList& removedDevices) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "onFoundDevicesChanged");
    log4cxx::helpers::ScopedBlockIndentation indentation;
    bool changed = false;
    QList<Scanlet::DeviceIdentification> newCandidates;

    traceKeys("m_devices.keys() before removed devices => ");
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "removed devices: %d",
                               int(removedDevices.size()));
    // Null entries are skipped. A unit that is still pending is only dropped from m_pendingInfos;
    // its id stays in m_pendingOrder, and runSlice() skips it there.
    for (const Scanlet::DeviceInfoPtr& info : removedDevices) {
        if (!info)
            continue;
        const Scanlet::DeviceIdentification id = info->uniqueId();
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "    id: %d", int(id));
        // Found and gone before its device was created.
        if (m_pendingInfos.remove(id))
            continue;
        // A connected device is kept and becomes a candidate for this round. A device that is
        // neither connected nor in use is moved to m_released. A device that is in use but not
        // connected stays as it is.
        const auto found = m_devices.constFind(id);
        if (found == m_devices.constEnd())
            continue;
        changed = true;
        const QSharedPointer<Device> device = found.value();
        if (device->isConnected()) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       QStringLiteral("QX5200 device (%1) is connected but could not be "
                                                      "found - maybe connection has been lost?")
                                           .arg(deviceText(*device)));
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getTrace(),
                "add device to list of candidates which probably have lost the connection");
            newCandidates.append(id);
        } else if (!device->isInUse()) {
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getTrace(),
                "removing device immediately since no connection has ever been established to the device");
            m_released.append(m_devices.take(id));
        }
    }
    traceKeys("m_devices.keys() after removed devices => ");

    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "added devices: %d", int(addedDevices.size()));
    // Only units without a device are queued. A unit that shows up again leaves the candidate
    // list, so its connection is not judged lost.
    for (const Scanlet::DeviceInfoPtr& info : addedDevices) {
        if (!info)
            continue;
        const Scanlet::DeviceIdentification id = info->uniqueId();
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "    id: %d", int(id));
        if (!m_devices.contains(id))
            addPending(info);
        if (m_connectionLossCandidates.removeAll(id) > 0)
            Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                                       "remove device from list of connection loss candidates");
    }
    traceKeys("m_devices.keys() after added devices => ");

    // Candidates from an earlier notification are judged here. Ids removed in this same call were
    // just marked again and are skipped. Example: a unit missing in notification N becomes a
    // candidate. If it is still absent in N+1, a connected but dead link gets connectionLost(),
    // and a live link is carried on. An idle device that is not in use is released, and an in-use
    // device that is not connected simply leaves the list.
    const QList<Scanlet::DeviceIdentification> candidates = std::exchange(m_connectionLossCandidates, {});
    for (const Scanlet::DeviceIdentification id : candidates) {
        const QSharedPointer<Device> device = m_devices.value(id);
        if (!device || newCandidates.contains(id))
            continue;
        if (device->isConnected() && device->isConnectionAlive()) {
            // A search answer is easily lost; a link that keeps answering is not torn down for it.
            if (Log4CxxPrintWrapper::isEnabled(getLogger(), Level::getDebug()))
                Log4CxxPrintWrapper::print(
                    getLogger(), Level::getDebug(),
                    QStringLiteral("device (%1) was not found, but its connection is alive: kept")
                        .arg(deviceText(*device)));
            newCandidates.append(id);
        } else if (device->isConnected()) {
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getWarn(),
                QStringLiteral("connection to device (%1) has been lost").arg(deviceText(*device)));
            device->connectionLost();
        } else if (!device->isInUse()) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                       QStringLiteral("remove device (%1) from device list because has not "
                                                      "been found and is not of interest to the user")
                                           .arg(deviceText(*device)));
            m_released.append(m_devices.take(id));
            changed = true;
        }
    }
    // These are judged when the next notification arrives.
    m_connectionLossCandidates += newCandidates;

    // The first slice at once, the rest in the following turns.
    if (runSlice())
        changed = true;
    if (changed)
        Q_EMIT devicesChanged();
}

// A unit already pending is ignored. Capacity counts created devices plus pending ones: with a
// maximum of 4, 3 devices and 1 pending unit refuse a fifth.
void DeviceManager::addPending(const Scanlet::DeviceInfoPtr& info) {
    const Scanlet::DeviceIdentification id = info->uniqueId();
    if (m_pendingInfos.contains(id))
        return;
    if (m_devices.size() + m_pendingInfos.size() >= m_maxDevices) {
        if (m_fullLog.admit(getLogger(), Level::getWarn()))
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getWarn(), "device list full (%d devices): unit id: %u, ip: %s not added",
                m_maxDevices, unsigned(id), info->getDeviceIP().toString().toUtf8().constData());
        return;
    }
    m_pendingOrder.append(id);
    m_pendingInfos.insert(id, info);
}

// Dropping a device's last shared pointer here runs its deleteLater deleter.
bool DeviceManager::runSlice() {
    // Each released device is deleted in the turn after; a few per turn keep that turn short.
    for (int released = 0; released < RELEASES_PER_TURN && !m_released.isEmpty(); ++released)
        m_released.removeFirst();
    QElapsedTimer clock;
    clock.start();
    int created = 0;
    // At least one device is created per slice whatever the clock says; after that, the slice
    // stops at DEVICES_PER_TURN or once SLICE_BUDGET_MS has passed. Skipped entries, whose info
    // was removed or whose device already exists, do not count toward the limit.
    while (created < DEVICES_PER_TURN && !m_pendingOrder.isEmpty() &&
           (created == 0 || clock.elapsed() < SLICE_BUDGET_MS)) {
        const Scanlet::DeviceIdentification id = m_pendingOrder.takeFirst();
        const Scanlet::DeviceInfoPtr info = m_pendingInfos.take(id);
        if (!info || m_devices.contains(id))
            continue;
        // Released with deleteLater: a holder may drop the last pointer inside a slot that one of the
        // device's own signals drives.
        QSharedPointer<Device> device(new Device, &QObject::deleteLater);
        // The device is set up with the application known at this moment, and state changes from
        // it are passed on to this manager.
        device->init(info, m_parentApp);
        connect(device.get(), &Device::onConnectionStateChanged, this,
                &DeviceManager::deviceConnectionStateChanged);
        m_devices.insert(id, device);
        ++created;
    }
    // The timer is restarted while creations or releases remain. Releases alone do not make the
    // result true, because removals already set changed in onFoundDevicesChanged().
    if (!m_pendingOrder.isEmpty() || !m_released.isEmpty())
        m_sliceTimer.start();
    return created > 0;
}

// Emits devicesChanged() only when this slice created at least one device.
void DeviceManager::continueSlices() {
    if (runSlice())
        Q_EMIT devicesChanged();
}

} // namespace quorix::Application
