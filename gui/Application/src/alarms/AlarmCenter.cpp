/*
 * Keeps one AlarmMonitor per device the DeviceManager lists, adding and deleting monitors as the
 * list changes or devices are destroyed, and turns the monitors' signals into journal entries.
 * Every kind of change funnels into changed(), which starts a single-shot timer. When the timer
 * fires, recount() rebuilds the unacknowledged count and the worst severity from all monitors, and
 * alarmsChanged is emitted once. The counts are therefore only as fresh as the last timeout.
 */
#include "alarms/AlarmCenter.h"

#include "alarms/AlarmMonitor.h"
#include "device/Device.h"
#include "device/DeviceManager.h"
#include "journal/EventJournal.h"

namespace quorix::Application {

namespace {

using Kind = JournalEvent::Kind;

// Manual and initial disconnections, and any state outside the switch, read as disconnected; only
// a broken link reads as lost.
const char* connectionText(Device::CONNECT_STATE state) {
    switch (state) {
    case Device::eConnected:
        return "connected";
    case Device::eConnecting:
        return "connecting";
    case Device::eDisconnected_broken:
        return "connection lost";
    case Device::eDisconnected_manual:
    case Device::eDisconnected_initial:
        break;
    }
    return "disconnected";
}

} // namespace

AlarmCenter::AlarmCenter(QObject* parent)
    : QObject(parent) {
    // A changed() call while the timer runs does not restart it, so a burst of changes yields one
    // signal, at most NOTIFY_INTERVAL_MS after the first change.
    m_notify.setSingleShot(true);
    m_notify.setInterval(NOTIFY_INTERVAL_MS);
    connect(&m_notify, &QTimer::timeout, this, [this] {
        recount();
        Q_EMIT alarmsChanged();
    });
}

AlarmCenter::~AlarmCenter() = default;

// Monitors are deleted when the manager changes, and syncDevices builds fresh ones, so the alarms
// listed before are gone.
void AlarmCenter::setDeviceManager(DeviceManager* manager) {
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    qDeleteAll(m_monitors);
    m_monitors.clear();
    m_manager = manager;
    if (m_manager) {
        connect(m_manager, &DeviceManager::devicesChanged, this, &AlarmCenter::syncDevices);
        syncDevices();
    }
    changed();
}

void AlarmCenter::setJournal(EventJournal* journal) {
    m_journal = journal;
}

AlarmMonitor* AlarmCenter::monitor(const Device* device) const {
    return m_monitors.value(device);
}

QList<AlarmMonitor*> AlarmCenter::monitors() const {
    return m_monitors.values();
}

void AlarmCenter::syncDevices() {
    QSet<const Device*> listed;
    for (const QSharedPointer<Device>& device : m_manager->deviceList()) {
        listed.insert(device.get());
        if (!m_monitors.contains(device.get()))
            follow(device.get());
    }
    // Runs after new devices are followed, and deletes the monitors whose device no longer appears
    // in the list.
    for (auto it = m_monitors.begin(); it != m_monitors.end();) {
        if (listed.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_monitors.erase(it);
    }
    changed();
}

void AlarmCenter::follow(Device* device) {
    auto* monitor = new AlarmMonitor(device, this);
    m_monitors.insert(device, monitor);
    // A device deleted while listed takes its monitor along.
    connect(device, &QObject::destroyed, this, [this, device] {
        // take returns null when syncDevices already removed the monitor, and deleting null does
        // nothing.
        delete m_monitors.take(device);
        changed();
    });
    // Only raises call changed() here. A clear or an acknowledgement is followed by alarmChanged
    // or alarmRemoved from the monitor, and those reach changed() below.
    connect(monitor, &AlarmMonitor::alarmRaised, this, [this](const Alarm& alarm) {
        record(alarm, Kind::AlarmRaised);
        changed();
    });
    connect(monitor, &AlarmMonitor::alarmCleared, this,
            [this](const Alarm& alarm) { record(alarm, Kind::AlarmCleared); });
    connect(monitor, &AlarmMonitor::alarmAcknowledged, this,
            [this](const Alarm& alarm) { record(alarm, Kind::AlarmAcknowledged); });
    connect(monitor, &AlarmMonitor::alarmChanged, this, &AlarmCenter::changed);
    connect(monitor, &AlarmMonitor::alarmRemoved, this, &AlarmCenter::changed);
    // Every connection state change is journalled, whether or not the monitor raises an alarm for
    // it.
    connect(device, &Device::onConnectionStateChanged, this,
            [this, monitor](Device::CONNECT_STATE state) { recordConnection(monitor, int(state)); });
}

void AlarmCenter::record(const Alarm& alarm, Kind kind) {
    if (!m_journal)
        return;
    JournalEvent event;
    // Acknowledgements carry time 0 because the alarm records no acknowledgement time.
    event.time = kind == Kind::AlarmRaised    ? alarm.raisedAt
                 : kind == Kind::AlarmCleared ? alarm.clearedAt
                                              : 0;
    event.kind = kind;
    event.severity = alarm.severity == Alarm::Severity::Alarm ? JournalEvent::Severity::Alarm
                                                              : JournalEvent::Severity::Warning;
    if (kind == Kind::AlarmAcknowledged)
        event.severity = JournalEvent::Severity::Info;
    event.unit = alarm.unit;
    event.text = QString::fromLatin1(alarm.textKey);
    event.detail =
        kind == Kind::AlarmAcknowledged ? RightsManager::toString(alarm.acknowledgedBy) : alarm.name;
    // The peak is in twentieths of a percent, so a peak of 1500 is journalled as 75.0.
    if (alarm.isSampleAlarm())
        event.value = alarm.peak / 20.0;
    m_journal->record(std::move(event));
}

void AlarmCenter::recordConnection(const AlarmMonitor* monitor, int state) {
    if (!m_journal)
        return;
    JournalEvent event;
    event.kind = Kind::Connection;
    // Only a broken link is journalled as a warning; every other state is informational.
    event.severity = state == Device::eDisconnected_broken ? JournalEvent::Severity::Warning
                                                           : JournalEvent::Severity::Info;
    event.unit = monitor->unit();
    event.text = QString::fromLatin1(connectionText(Device::CONNECT_STATE(state)));
    m_journal->record(std::move(event));
}

int AlarmCenter::acknowledgeAll(RightsManager::AccessLevel level) {
    int acknowledged = 0;
    for (AlarmMonitor* monitor : std::as_const(m_monitors))
        acknowledged += monitor->acknowledgeAll(level);
    return acknowledged;
}

void AlarmCenter::changed() {
    if (!m_notify.isActive())
        m_notify.start();
}

// Counts from scratch each time. Cleared alarms that are not yet acknowledged still count.
void AlarmCenter::recount() {
    m_unacknowledged = 0;
    m_worst = Alarm::Severity::Warning;
    for (const AlarmMonitor* monitor : std::as_const(m_monitors)) {
        for (const Alarm& alarm : monitor->alarms()) {
            if (alarm.acknowledged)
                continue;
            ++m_unacknowledged;
            if (alarm.severity == Alarm::Severity::Alarm)
                m_worst = Alarm::Severity::Alarm;
        }
    }
}

} // namespace quorix::Application
