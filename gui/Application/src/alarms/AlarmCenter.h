#ifndef APPLICATION_ALARMS_ALARMCENTER_H
#define APPLICATION_ALARMS_ALARMCENTER_H

#include "alarms/Alarm.h"
#include "application/application_export.h"
#include "journal/JournalEvent.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace quorix::Application {

class AlarmMonitor;
class Device;
class DeviceManager;
class EventJournal;

// The alarms of every unit a device manager lists: one AlarmMonitor per device, created when the unit is
// listed and dropped when it goes. With a journal, alarms raised, cleared and acknowledged and the units'
// connection changes are recorded there. Changes are announced at most every NOTIFY_INTERVAL_MS.
class APPLICATION_EXPORT AlarmCenter : public QObject {
    Q_OBJECT

public:
    static constexpr int NOTIFY_INTERVAL_MS = 200;

    explicit AlarmCenter(QObject* parent = nullptr);
    ~AlarmCenter() override;

    // Null lets go of the manager and drops every monitor.
    void setDeviceManager(DeviceManager* manager);
    // Null records nothing; the journal must outlive the center or be set to null first.
    void setJournal(EventJournal* journal);

    // Null for a device not listed.
    AlarmMonitor* monitor(const Device* device) const;
    QList<AlarmMonitor*> monitors() const;

    int unacknowledgedCount() const { return m_unacknowledged; }
    // The worst severity among the unacknowledged alarms; meaningful while the count is above 0.
    Alarm::Severity worstUnacknowledged() const { return m_worst; }
    // The number of alarms acknowledged, of every unit.
    int acknowledgeAll(RightsManager::AccessLevel level);

Q_SIGNALS:
    // Alarms were raised, changed or removed, or monitors came or went.
    void alarmsChanged();

private:
    void syncDevices();
    void follow(Device* device);
    void record(const Alarm& alarm, JournalEvent::Kind kind);
    void recordConnection(const AlarmMonitor* monitor, int state);
    void changed();
    void recount();

    QPointer<DeviceManager> m_manager;
    QPointer<EventJournal> m_journal;
    QHash<const Device*, AlarmMonitor*> m_monitors;
    QTimer m_notify;
    int m_unacknowledged = 0;
    Alarm::Severity m_worst = Alarm::Severity::Warning;
};

} // namespace quorix::Application

#endif
