/*
 * Turns a device's balancing, monitoring and link signals into a list of Alarm entries for one
 * unit. Every watched condition has a fixed slot in m_conditions, and setCondition acts only when
 * a slot flips: it raises a new entry, reopens one cleared within REPEAT_WINDOW_MS, or clears one.
 * Sample limits are tracked per module with an armed flag, a peak and hysteresis, and they feed
 * the same slots. The list is kept in id order, which find relies on, and is capped at MAX_ALARMS
 * by eviction. An entry leaves the list once it is both cleared and acknowledged.
 */
#include "alarms/AlarmMonitor.h"

#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <common_types/balancing/ModuleState.h>
#include <common_types/balancing/Status.h>
#include <common_types/monitoring/ErrorStatus.h>
#include <common_types/monitoring/MonitoringEnumerations.h>
#include <common_types/monitoring/MonitoringSet.h>
#include <common_types/monitoring/OutData.h>

#include <QDateTime>

#include <algorithm>

namespace quorix::Application {

using common_types::balancing::ModuleState;
using common_types::balancing::Status;
using common_types::monitoring::ErrorStatus;
using common_types::monitoring::OutData;
using Kind = Alarm::Kind;
using Severity = Alarm::Severity;
using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace {

// bit is a position in a module's 16-bit error mask and is tested as 1u << bit.
struct ErrorBitAlarm {
    ErrorStatus::ErrorBit bit;
    const char* textKey;
};

// Each entry's position gives its condition slot, and every error bit raises at Severity::Alarm.
// The nine entries make up ERROR_BIT_COUNT.
constexpr ErrorBitAlarm ERROR_BITS[] = {
    {ErrorStatus::SYSTEM_CONTROL_BAD, "alarm.monitoring.systemControlBad"},
    {ErrorStatus::AE_CHANNEL1_SENSOR_ERROR, "alarm.monitoring.ae1SensorError"},
    {ErrorStatus::AE_CHANNEL2_SENSOR_ERROR, "alarm.monitoring.ae2SensorError"},
    {ErrorStatus::AE_CHANNEL1_SHORTED, "alarm.monitoring.ae1Shorted"},
    {ErrorStatus::AE_CHANNEL2_SHORTED, "alarm.monitoring.ae2Shorted"},
    {ErrorStatus::VOLTAGE1_BAD, "alarm.monitoring.voltage1Bad"},
    {ErrorStatus::VOLTAGE2_BAD, "alarm.monitoring.voltage2Bad"},
    {ErrorStatus::VOLTAGE3_BAD, "alarm.monitoring.voltage3Bad"},
    {ErrorStatus::VOLTAGE4_BAD, "alarm.monitoring.voltage4Bad"},
};

struct StatusFlagAlarm {
    Status::PlaneFlag flag;
    Severity severity;
    const char* textKey;
};

// The balancing status flags that report an exceeded limit or an error.
constexpr StatusFlagAlarm STATUS_FLAGS[] = {
    {Status::UNBALANCE_SENSOR_FAILURE, Severity::Alarm, "alarm.balancing.unbalanceSensorFailure"},
    {Status::ACTIVE_SENSOR_SHORTED, Severity::Alarm, "alarm.balancing.activeSensorShorted"},
    {Status::UNBALANCE_LIMIT1_EXCEEDED, Severity::Warning, "alarm.balancing.unbalanceLimit1Exceeded"},
    {Status::UNBALANCE_LIMIT2_EXCEEDED, Severity::Alarm, "alarm.balancing.unbalanceLimit2Exceeded"},
    {Status::ROTATION_SPEED_SENSOR_FAILURE, Severity::Alarm, "alarm.balancing.speedSensorFailure"},
    {Status::ROTATION_SPEED_LIMIT1_EXCEEDED, Severity::Warning, "alarm.balancing.speedLimit1Exceeded"},
    {Status::ROTATION_SPEED_LIMIT2_EXCEEDED, Severity::Alarm, "alarm.balancing.speedLimit2Exceeded"},
    {Status::BALANCING_TIME_EXCEEDED, Severity::Warning, "alarm.balancing.balancingTimeExceeded"},
    {Status::SYSTEM_CONTROL_BAD, Severity::Alarm, "alarm.balancing.systemControlBad"},
    {Status::UNBALANCE_GROUP_ERROR, Severity::Alarm, "alarm.balancing.unbalanceError"},
    {Status::ROTATION_SPEED_GROUP_ERROR, Severity::Alarm, "alarm.balancing.speedError"},
    {Status::BALANCING_HEAD_GROUP_ERROR, Severity::Alarm, "alarm.balancing.headError"},
    {Status::BALANCING_DOMAIN_GROUP_ERROR, Severity::Alarm, "alarm.balancing.balancingError"},
};

// Taken from the table sizes, so adding an entry shifts every later slot; the slots are used only
// at run time.
constexpr int ERROR_BIT_COUNT = int(std::size(ERROR_BITS));
constexpr int STATUS_FLAG_COUNT = int(std::size(STATUS_FLAGS));
constexpr int PLANE_COUNT = 2;
constexpr int MONITORING_SAMPLE_MAX_VALUE = common_types::monitoring::MONITORING_SAMPLE_MAX;

// The conditions, one after the other: the sample limits, the error bits and the status flags per module
// or plane, then the unit's own.
constexpr int SAMPLE_CONDITIONS = 0;
// Each module has LIMIT_COUNT configured limits plus a crash slot at index LIMIT_COUNT, so limit l
// of module m sits at m * (LIMIT_COUNT + 1) + l.
constexpr int ERROR_CONDITIONS =
    SAMPLE_CONDITIONS + AlarmMonitor::MODULE_COUNT * (AlarmMonitor::LIMIT_COUNT + 1);
constexpr int STATUS_CONDITIONS = ERROR_CONDITIONS + AlarmMonitor::MODULE_COUNT * ERROR_BIT_COUNT;
// With 13 status flags and two planes, the status block holds 26 slots; flag 2 of plane 1 sits at
// STATUS_CONDITIONS + 13 + 2. The three unit conditions follow it.
constexpr int MODULE_ERROR_CONDITION = STATUS_CONDITIONS + PLANE_COUNT * STATUS_FLAG_COUNT;
constexpr int KEEP_ALIVE_CONDITION = MODULE_ERROR_CONDITION + 1;
constexpr int CONNECTION_CONDITION = KEEP_ALIVE_CONDITION + 1;
constexpr int CONDITION_COUNT = CONNECTION_CONDITION + 1;

// Module indexes start from 0 here; alarms show them starting from 1.
bool validModule(int module) {
    return module >= 0 && module < AlarmMonitor::MODULE_COUNT;
}

} // namespace

// A device without deviceInfo yields an empty unit name. The delegating constructor builds the
// condition slots before followDevice connects anything.
AlarmMonitor::AlarmMonitor(Device* device, QObject* parent)
    : AlarmMonitor(device->deviceInfo() ? device->deviceInfo()->getIdentifierString() : QString(), parent) {
    followDevice(device);
}

// The slots are created once, all inactive, and never resized; their indexes come from the
// constants above.
AlarmMonitor::AlarmMonitor(const QString& unit, QObject* parent)
    : QObject(parent)
    , m_unit(unit)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_conditions(CONDITION_COUNT) {}

AlarmMonitor::~AlarmMonitor() = default;

const log4cxx::LoggerPtr& AlarmMonitor::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.AlarmMonitor");
    return logger;
}

// Replaces the time source set up in the constructor.
void AlarmMonitor::setClock(Clock clock) {
    m_clock = std::move(clock);
}

void AlarmMonitor::followDevice(Device* device) {
    // Both link signals re-read the device's current state and keep-alive flag instead of using
    // signal arguments, so either signal re-evaluates both link conditions.
    const auto link = [this, device] {
        evaluateLink(device->getConnectState(), device->isConnectionAlive());
    };
    connect(device, &Device::onConnectionStateChanged, this, link);
    connect(device, &Device::aliveConnectionStateChanged, this, link);

    BalancingApplication* balancing = device->balancing();
    connect(balancing, &BalancingApplication::statusValueReceived, this,
            [this](const common_messages::balancing::CStatus& status) {
                evaluateBalancingStatus(*status.impl());
            });
    connect(balancing, &BalancingApplication::moduleStateChanged, this,
            [this, balancing] { evaluateModuleState(*balancing->getCachedModuleState().impl()); });

    DataMonitoringApplication* monitoring = device->dataMonitoring();
    // A new active set rebuilds that module's limits from scratch, ending any crossing first.
    connect(monitoring, &DataMonitoringApplication::activeSetChanged, this,
            [this, monitoring](Enums::MonitoringModule module) {
                setMonitoringSet(int(module), *monitoring->getCachedActiveSet(module).impl());
            });
    connect(monitoring, &DataMonitoringApplication::errorStatusChanged, this,
            [this, monitoring] { evaluateErrorStatus(*monitoring->getCachedErrorStatus().impl()); });
    // When supervision stops on a module, its open crossings are closed, since no further samples
    // will arrive to end them.
    connect(monitoring, &DataMonitoringApplication::statusChanged, this, [this, monitoring] {
        for (int module = 0; module < MODULE_COUNT; ++module) {
            if (!monitoring->cachedStatus().impl()->isSupervisionStarted(uint8_t(module)))
                endSampleConditions(module);
        }
    });
    // The same message is scanned once for each started module, and each module's limits pick
    // their own channel getter.
    connect(monitoring, &DataMonitoringApplication::measurementDataReceived, this,
            [this, monitoring](const common_messages::monitoring::CMeasurementData& data) {
                const auto& status = *monitoring->cachedStatus().impl();
                for (int module = 0; module < MODULE_COUNT; ++module) {
                    if (status.isSupervisionStarted(uint8_t(module)))
                        evaluateSamples(module, data.samples, data.sampleCount);
                }
            });
    // Loads the current sets now so that limits exist before the first samples arrive. The link
    // and status slots stay inactive until their first signal.
    for (int module = 0; module < MODULE_COUNT; ++module)
        setMonitoringSet(module, *monitoring->getCachedActiveSet(Enums::MonitoringModule(module)).impl());
}

const Alarm* AlarmMonitor::alarm(quint64 id) const {
    return const_cast<AlarmMonitor*>(this)->find(id);
}

// Binary search by id; returns null for an id that was evicted, removed or never issued.
Alarm* AlarmMonitor::find(quint64 id) {
    // Ids grow with the list's order.
    const auto it = std::lower_bound(m_alarms.begin(), m_alarms.end(), id,
                                     [](const Alarm& alarm, quint64 value) { return alarm.id < value; });
    return it != m_alarms.end() && it->id == id ? &*it : nullptr;
}

int AlarmMonitor::unacknowledgedCount() const {
    return int(std::count_if(m_alarms.begin(), m_alarms.end(),
                             [](const Alarm& alarm) { return !alarm.acknowledged; }));
}

// The acknowledgement is announced before a possible removal, while the entry still exists. An
// uncleared alarm stays listed until it clears. Returns false for an unknown or already
// acknowledged id.
bool AlarmMonitor::acknowledge(quint64 id, RightsManager::AccessLevel level) {
    Alarm* alarm = find(id);
    if (!alarm || alarm->acknowledged)
        return false;
    alarm->acknowledged = true;
    alarm->acknowledgedBy = level;
    Q_EMIT alarmAcknowledged(*alarm);
    if (alarm->isCleared())
        removeAt(size_t(alarm - m_alarms.data()));
    else
        Q_EMIT alarmChanged(*alarm);
    return true;
}

int AlarmMonitor::acknowledgeAll(RightsManager::AccessLevel level) {
    int acknowledged = 0;
    // Backwards, so that removals leave the entries still to visit in place.
    for (size_t i = m_alarms.size(); i-- > 0;) {
        if (acknowledge(m_alarms[i].id, level))
            ++acknowledged;
    }
    return acknowledged;
}

// Ending the running crossings first clears their alarms against the old limits before the
// thresholds change.
void AlarmMonitor::setMonitoringSet(int module, const common_types::monitoring::MonitoringSet& set) {
    if (!validModule(module))
        return;
    endSampleConditions(module);
    auto& limits = m_sampleLimits[size_t(module)];
    limits.fill(SampleLimit());
    if (const common_types::monitoring::LimitConfiguration* configuration = set.getLimits()) {
        for (int n = 0; n < LIMIT_COUNT; ++n) {
            // Limits are numbered from 1 in the configuration and from 0 in limits.
            const auto* limit = configuration->getLimitConfiguration(uint8_t(n + 1));
            if (!limit || !limit->getIsConfigured())
                continue;
            limits[size_t(n)].source = limit->getSignalSource();
            limits[size_t(n)].threshold = limit->getThreshold();
            m_limitNames[size_t(module)][size_t(n)] = QString::fromStdString(limit->getName());
        }
    }
    // The module's crash channel follows its own AE channel.
    if (set.isAEChannelConfigured(uint8_t(module))) {
        SampleLimit& crash = limits[LIMIT_COUNT];
        // The crash source is offset by module, so module 1 watches sourceCrashCh1 + 1.
        crash.source = common_types::monitoring::sourceCrashCh1 + module;
        crash.threshold = set.getAEChannel(uint8_t(module))->getCrashLimitThreshold();
    }
}

// The getter is a template argument, so the per-sample loops call it directly and the channel
// switch in evaluateSamples runs once per limit rather than once per sample. now is filled at the
// first change and shared by all limits.
template <quint16 (OutData::*get)(size_t) const>
void AlarmMonitor::scan(int module, int limit, const OutData& samples, int count, qint64& now) {
    SampleLimit& state = m_sampleLimits[size_t(module)][size_t(limit)];
    const int threshold = state.threshold;
    // Most messages change nothing: an armed limit that no sample exceeds, or a crossed one that no
    // sample ends; the range of the message tells.
    int lowest = MONITORING_SAMPLE_MAX_VALUE;
    int highest = 0;
    for (int i = 0; i < count; ++i) {
        const int value = (samples.*get)(size_t(i));
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Armed means waiting for a sample above threshold. Not armed means crossed, which ends only
    // at a sample at or below threshold minus SAMPLE_HYSTERESIS.
    if (state.armed && highest <= threshold)
        return;
    // For example, with threshold 1000: if every sample plus the hysteresis stays above 1000, the
    // crossing holds, and only the peak can change.
    if (!state.armed && lowest + SAMPLE_HYSTERESIS > threshold) {
        if (highest > state.peak) {
            state.peak = highest;
            updatePeak(module, limit);
        }
        return;
    }
    // From one change to the next in tight loops.
    for (int i = 0; i < count; ++i) {
        if (state.armed) {
            while (i < count && (samples.*get)(size_t(i)) <= threshold)
                ++i;
            if (i < count)
                crossingStarted(module, limit, (samples.*get)(size_t(i)), now);
        } else {
            int peak = state.peak;
            int value = 0;
            while (i < count && (value = (samples.*get)(size_t(i))) + SAMPLE_HYSTERESIS > threshold) {
                peak = std::max(peak, value);
                ++i;
            }
            state.peak = peak;
            if (i < count)
                crossingEnded(module, limit, now);
        }
    }
    // A crossing still open at the end reports its grown peak now, instead of waiting for the
    // crossing to end.
    if (!state.armed)
        updatePeak(module, limit);
}

void AlarmMonitor::evaluateSamples(int module, const OutData& samples, int sampleCount) {
    if (!validModule(module))
        return;
    using namespace common_types::monitoring;
    // A negative count scans nothing, and a count above MONITORING_SAMPLE_CAPACITY is cut to that
    // capacity.
    const int count = std::clamp(sampleCount, 0, int(MONITORING_SAMPLE_CAPACITY));
    // Read once per message, and only when something changes.
    qint64 now = -1;
    for (int limit = 0; limit < SAMPLE_LIMITS; ++limit) {
        switch (m_sampleLimits[size_t(module)][size_t(limit)].source) {
        case sourceAECh1:
            scan<&OutData::getAEModule1>(module, limit, samples, count, now);
            break;
        case sourceAECh2:
            scan<&OutData::getAEModule2>(module, limit, samples, count, now);
            break;
        case sourceCrashCh1:
            scan<&OutData::getCrashModule1>(module, limit, samples, count, now);
            break;
        case sourceCrashCh2:
            scan<&OutData::getCrashModule2>(module, limit, samples, count, now);
            break;
        case sourceVoltage1:
            scan<&OutData::getVoltage1>(module, limit, samples, count, now);
            break;
        case sourceVoltage2:
            scan<&OutData::getVoltage2>(module, limit, samples, count, now);
            break;
        case sourceVoltage3:
            scan<&OutData::getVoltage3>(module, limit, samples, count, now);
            break;
        case sourceVoltage4:
            scan<&OutData::getVoltage4>(module, limit, samples, count, now);
            break;
        default:
            // not watched, or a channel that is not streamed
            break;
        }
    }
}

void AlarmMonitor::crossingStarted(int module, int limit, int value, qint64& now) {
    SampleLimit& state = m_sampleLimits[size_t(module)][size_t(limit)];
    state.armed = false;
    state.peak = value;
    if (now < 0)
        now = this->now();
    // The crash slot has no limit number, so its detail is 0 and its name stays empty. Ordinary
    // limits give module and limit from 1: limit 0 of module 1 raises as module 2, limit 1.
    const bool crash = limit == LIMIT_COUNT;
    const Raise raise{crash ? Kind::CrashLimit : Kind::LimitCrossing,
                      crash ? Severity::Alarm : Severity::Warning,
                      module + 1,
                      crash ? 0 : limit + 1,
                      crash ? "alarm.monitoring.crashLimit" : "alarm.monitoring.limitExceeded",
                      value};
    setCondition(SAMPLE_CONDITIONS + module * SAMPLE_LIMITS + limit, true, raise, now);
    // Setting reported to the starting value means updatePeak signals only when a later sample
    // exceeds it.
    state.reported = value;
}

void AlarmMonitor::crossingEnded(int module, int limit, qint64& now) {
    // Runs before the clear so that the final peak reaches the alarm, because updatePeak ignores
    // cleared alarms.
    updatePeak(module, limit);
    m_sampleLimits[size_t(module)][size_t(limit)].armed = true;
    if (now < 0)
        now = this->now();
    // Calls clear directly, which marks the slot inactive just as setCondition would.
    clear(m_conditions[size_t(SAMPLE_CONDITIONS + module * SAMPLE_LIMITS + limit)], now);
}

void AlarmMonitor::updatePeak(int module, int limit) {
    SampleLimit& state = m_sampleLimits[size_t(module)][size_t(limit)];
    // reported holds the last peak sent, so alarmChanged fires only when the peak has grown since
    // then.
    if (state.peak <= state.reported)
        return;
    state.reported = state.peak;
    const int peak = state.peak;
    Alarm* alarm = find(m_conditions[size_t(SAMPLE_CONDITIONS + module * SAMPLE_LIMITS + limit)].alarmId);
    if (alarm && !alarm->isCleared() && peak > alarm->peak) {
        alarm->peak = peak;
        Q_EMIT alarmChanged(*alarm);
    }
}

void AlarmMonitor::endSampleConditions(int module) {
    if (!validModule(module))
        return;
    qint64 now = -1;
    for (int limit = 0; limit < SAMPLE_LIMITS; ++limit) {
        if (!m_sampleLimits[size_t(module)][size_t(limit)].armed)
            crossingEnded(module, limit, now);
    }
}

void AlarmMonitor::evaluateErrorStatus(const ErrorStatus& errors) {
    // One time is read for the whole message, so bits that flip together share a timestamp.
    const qint64 time = now();
    for (int module = 0; module < MODULE_COUNT; ++module) {
        const quint16 word = errors.getErrorMask(size_t(module));
        for (int n = 0; n < ERROR_BIT_COUNT; ++n) {
            const ErrorBitAlarm& entry = ERROR_BITS[n];
            // The bit number doubles as the alarm's detail.
            setCondition(ERROR_CONDITIONS + module * ERROR_BIT_COUNT + n, word & (1u << entry.bit),
                         {Kind::ErrorStatus, Severity::Alarm, module + 1, entry.bit, entry.textKey, 0}, time);
        }
    }
}

void AlarmMonitor::evaluateBalancingStatus(const Status& status) {
    const qint64 time = now();
    for (int plane = 0; plane < PLANE_COUNT; ++plane) {
        for (int n = 0; n < STATUS_FLAG_COUNT; ++n) {
            const StatusFlagAlarm& entry = STATUS_FLAGS[n];
            setCondition(STATUS_CONDITIONS + plane * STATUS_FLAG_COUNT + n,
                         status.getPlaneFlag(size_t(plane), entry.flag),
                         {Kind::BalancingStatus, entry.severity, plane + 1, entry.flag, entry.textKey, 0},
                         time);
        }
    }
}

void AlarmMonitor::evaluateModuleState(const ModuleState& state) {
    // Active only while the finalize reason is ERROR, so the detail holds ERROR whenever the alarm
    // is raised.
    setCondition(
        MODULE_ERROR_CONDITION, state.getFinalizeReason() == ModuleState::ERROR,
        {Kind::ModuleError, Severity::Alarm, 0, state.getFinalizeReason(), "alarm.balancing.moduleError", 0},
        now());
}

// Keep-alive loss counts only while connected. Connecting and initial states leave the connection
// slot untouched, so a lost connection stays raised through reconnect attempts until the link is
// up or the operator closes it.
void AlarmMonitor::evaluateLink(Device::CONNECT_STATE state, bool alive) {
    const qint64 time = now();
    setCondition(KEEP_ALIVE_CONDITION, state == Device::eConnected && !alive,
                 {Kind::KeepAliveBroken, Severity::Warning, 0, 0, "alarm.link.keepAliveBroken", 0}, time);
    // A connection closed by the operator is no loss.
    if (state == Device::eDisconnected_broken || state == Device::eConnected ||
        state == Device::eDisconnected_manual) {
        setCondition(CONNECTION_CONDITION, state == Device::eDisconnected_broken,
                     {Kind::ConnectionLost, Severity::Alarm, 0, 0, "alarm.link.connectionLost", 0}, time);
    }
}

void AlarmMonitor::setCondition(int index, bool active, const Raise& raise, qint64 now) {
    Condition& condition = m_conditions[size_t(index)];
    // Acts only on a change of state, so repeated reports of the same state do nothing and a
    // lasting condition raises once.
    if (active == condition.active)
        return;
    if (active)
        this->raise(condition, raise, now);
    else
        clear(condition, now);
}

void AlarmMonitor::raise(Condition& condition, const Raise& raise, qint64 now) {
    condition.active = true;
    // An entry still open, or cleared less than REPEAT_WINDOW_MS ago, is reopened instead of
    // listing a new one. Cleared at 10000 ms and raised again at 10300 ms with a window above 300
    // ms, it counts one more repetition and keeps its raise time. A cleared and acknowledged entry
    // has already been removed, so it gets a new entry.
    if (Alarm* alarm = find(condition.alarmId);
        alarm && (!alarm->isCleared() || now - alarm->clearedAt < REPEAT_WINDOW_MS)) {
        ++alarm->repetitions;
        alarm->clearedAt = 0;
        alarm->peak = std::max(alarm->peak, raise.value);
        Q_EMIT alarmChanged(*alarm);
        return;
    }
    // Evicts before emplace_back, so the list never exceeds MAX_ALARMS and the new entry cannot be
    // the victim.
    makeRoom();
    Alarm& alarm = m_alarms.emplace_back();
    // Ids only grow and entries are appended, which keeps the list sorted for find.
    alarm.id = m_nextId++;
    alarm.kind = raise.kind;
    alarm.severity = raise.severity;
    alarm.unit = m_unit;
    alarm.module = raise.module;
    alarm.detail = raise.detail;
    if (raise.kind == Kind::LimitCrossing)
        alarm.name = m_limitNames[size_t(raise.module - 1)][size_t(raise.detail - 1)];
    alarm.textKey = raise.textKey;
    alarm.raisedAt = now;
    alarm.peak = raise.value;
    condition.alarmId = alarm.id;
    Q_EMIT alarmRaised(alarm);
}

void AlarmMonitor::clear(Condition& condition, qint64 now) {
    condition.active = false;
    Alarm* alarm = find(condition.alarmId);
    if (!alarm || alarm->isCleared())
        return;
    // A clear in the same millisecond as the raise still reads as cleared.
    alarm->clearedAt = std::max<qint64>(now, 1);
    Q_EMIT alarmCleared(*alarm);
    // An entry that is both cleared and acknowledged needs nothing more and leaves the list.
    if (alarm->acknowledged)
        removeAt(size_t(alarm - m_alarms.data()));
    else
        Q_EMIT alarmChanged(*alarm);
}

void AlarmMonitor::makeRoom() {
    if (m_alarms.size() < size_t(MAX_ALARMS))
        return;
    // Because the list is in id order, the victim is the oldest acknowledged entry, or else the
    // oldest cleared one, or else the oldest of all.
    auto victim =
        std::find_if(m_alarms.begin(), m_alarms.end(), [](const Alarm& alarm) { return alarm.acknowledged; });
    if (victim == m_alarms.end())
        victim = std::find_if(m_alarms.begin(), m_alarms.end(),
                              [](const Alarm& alarm) { return alarm.isCleared(); });
    if (victim == m_alarms.end())
        victim = m_alarms.begin();
    // Logged only when m_evictedLog admits it.
    if (m_evictedLog.admit(getLogger(), Level::getWarn())) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "%s: %d alarms listed, alarm %llu removed",
                                   qPrintable(m_unit), MAX_ALARMS,
                                   static_cast<unsigned long long>(victim->id));
    }
    removeAt(size_t(victim - m_alarms.begin()));
}

void AlarmMonitor::removeAt(size_t index) {
    // The id is read before erase invalidates the entry; listeners receive only the id.
    const quint64 id = m_alarms[index].id;
    m_alarms.erase(m_alarms.begin() + qsizetype(index));
    Q_EMIT alarmRemoved(id);
}

} // namespace quorix::Application
