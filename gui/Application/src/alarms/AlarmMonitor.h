#ifndef APPLICATION_ALARMS_ALARMMONITOR_H
#define APPLICATION_ALARMS_ALARMMONITOR_H

#include "alarms/Alarm.h"
#include "application/application_export.h"
#include "device/Device.h"

#include "logtap/LogRateLimiter.h"

#include <QObject>
#include <QPointer>

#include <log4cxx/logger.h>

#include <array>
#include <functional>
#include <vector>

namespace common_types::balancing {
class ModuleState;
class Status;
} // namespace common_types::balancing

namespace common_types::monitoring {
class ErrorStatus;
class MonitoringSet;
class OutData;
} // namespace common_types::monitoring

namespace quorix::Application {

// The alarm list of one unit, derived from what its applications receive: monitoring limit and crash
// limit crossings (every sample checked, with a hysteresis of 1 % of full scale), error-status bits,
// balancing status flags of exceeded limits and errors, a run ending in ERROR, a broken keep-alive and a
// lost connection. An alarm is raised when its condition starts, cleared when it ends, and stays listed
// until it is cleared and acknowledged. A condition that starts again within a second of its clear counts
// a repetition on its entry. The list holds at most MAX_ALARMS entries; the oldest acknowledged go first,
// then the oldest cleared, then the oldest.
class APPLICATION_EXPORT AlarmMonitor : public QObject {
    Q_OBJECT

public:
    static constexpr int MAX_ALARMS = 1000;
    static constexpr int SAMPLE_HYSTERESIS = 20;
    static constexpr qint64 REPEAT_WINDOW_MS = 1000;
    static constexpr int MODULE_COUNT = 2;
    static constexpr int LIMIT_COUNT = 10;

    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    // Follows the device's applications and connection; the unit is named by the device's identifier.
    explicit AlarmMonitor(Device* device, QObject* parent = nullptr);
    // Fed only through the evaluate... functions.
    explicit AlarmMonitor(const QString& unit, QObject* parent = nullptr);
    ~AlarmMonitor() override;

    void setClock(Clock clock);
    const QString& unit() const { return m_unit; }

    // Oldest first.
    const std::vector<Alarm>& alarms() const { return m_alarms; }
    // Null for an id not listed.
    const Alarm* alarm(quint64 id) const;
    int unacknowledgedCount() const;

    // False for an id not listed or already acknowledged. A cleared alarm goes from the list.
    bool acknowledge(quint64 id, RightsManager::AccessLevel level);
    // The number of alarms acknowledged.
    int acknowledgeAll(RightsManager::AccessLevel level);

    // The limits and the crash limit of a module (0 or 1) from its active set; every limit is armed again.
    void setMonitoringSet(int module, const common_types::monitoring::MonitoringSet& set);
    // Checks the first sampleCount samples of a message against the module's limits.
    void evaluateSamples(int module, const common_types::monitoring::OutData& samples, int sampleCount);
    // Clears the module's sample alarms, when its supervision stops.
    void endSampleConditions(int module);
    void evaluateErrorStatus(const common_types::monitoring::ErrorStatus& errors);
    void evaluateBalancingStatus(const common_types::balancing::Status& status);
    void evaluateModuleState(const common_types::balancing::ModuleState& state);
    void evaluateLink(Device::CONNECT_STATE state, bool alive);

Q_SIGNALS:
    void alarmRaised(const quorix::Application::Alarm& alarm);
    void alarmChanged(const quorix::Application::Alarm& alarm);
    // Before the entry changes or goes from the list.
    void alarmCleared(const quorix::Application::Alarm& alarm);
    void alarmAcknowledged(const quorix::Application::Alarm& alarm);
    void alarmRemoved(quint64 id);

private:
    // A monitoring limit, or the crash limit after the LIMIT_COUNT limits; source -1 when not watched.
    struct SampleLimit {
        int source = -1;
        int threshold = 0;
        bool armed = true;
        int peak = 0;
        // The peak last written to the alarm.
        int reported = 0;
    };
    struct Condition {
        quint64 alarmId = 0;
        bool active = false;
    };
    struct Raise {
        Alarm::Kind kind;
        Alarm::Severity severity;
        int module;
        int detail;
        const char* textKey;
        int value;
    };
    static constexpr int SAMPLE_LIMITS = LIMIT_COUNT + 1;

    void followDevice(Device* device);
    template <quint16 (common_types::monitoring::OutData::*get)(size_t) const>
    void scan(int module, int limit, const common_types::monitoring::OutData& samples, int count,
              qint64& now);
    void crossingStarted(int module, int limit, int value, qint64& now);
    void crossingEnded(int module, int limit, qint64& now);
    void updatePeak(int module, int limit);
    // Sets a condition; raises or clears its alarm when the condition changes.
    void setCondition(int condition, bool active, const Raise& raise, qint64 now);
    void raise(Condition& condition, const Raise& raise, qint64 now);
    void clear(Condition& condition, qint64 now);
    void makeRoom();
    void removeAt(size_t index);
    Alarm* find(quint64 id);
    qint64 now() const { return m_clock(); }
    static const log4cxx::LoggerPtr& getLogger();

    QString m_unit;
    Clock m_clock;
    std::vector<Alarm> m_alarms;
    quint64 m_nextId = 1;
    std::array<std::array<SampleLimit, SAMPLE_LIMITS>, MODULE_COUNT> m_sampleLimits = {};
    std::array<std::array<QString, LIMIT_COUNT>, MODULE_COUNT> m_limitNames;
    std::vector<Condition> m_conditions;
    log4cxx::helpers::LogRateLimiter m_evictedLog{"alarms evicted"};
};

} // namespace quorix::Application

#endif
