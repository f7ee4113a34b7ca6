/*
 * Publishes one device's data over MQTT through a shared PublishScheduler, MqttClient and
 * PayloadWriter. The constructor registers four scheduler streams, for state, values and one
 * summary per monitoring module. The device's signals only mark those streams changed or complete;
 * the scheduler later calls publishDue() and the matching document is written and sent. The state
 * document is sent only when its SHA-256 digest changes. Values gather speed, unbalance and
 * status; summaries keep each channel's minimum, maximum and last sample. Limit and error events
 * go out at once, within a per-second budget.
 */
#include "bridge/UnitPublisher.h"

#include "bridge/MqttClient.h"
#include "bridge/PublishScheduler.h"
#include "bridge/TopicScheme.h"

#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "device/Device.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <common_types/balancing/ModuleState.h>
#include <common_types/monitoring/MonitoringEnumerations.h>
#include <common_types/monitoring/OutData.h>
#include <common_types/monitoring/SingleLimitConfiguration.h>

#include <QCryptographicHash>
#include <QDateTime>

#include <algorithm>

namespace quorix::Bridge {

using Application::Device;
using common_types::monitoring::OutData;
namespace balancing = common_types::balancing;
namespace monitoring = common_types::monitoring;

namespace {

// A step is a twentieth of a percent of full scale.
constexpr int HUNDREDTHS_PER_STEP = 5;
// The window in which takeEventSlot() lets at most m_rates.events events through, and never fewer
// than one.
constexpr int EVENT_WINDOW_MS = 1000;

// Any state other than the three named ones is reported as "disconnected".
const char* connectionName(Device::CONNECT_STATE state) {
    switch (state) {
    case Device::eConnecting:
        return "connecting";
    case Device::eConnected:
        return "connected";
    case Device::eDisconnected_broken:
        return "broken";
    default:
        return "disconnected";
    }
}

// The state's numeric value indexes the names; a negative or too large value gives "unknown"
// instead of reading past the table.
const char* moduleStateName(int state) {
    static constexpr const char* NAMES[] = {"idle",
                                            "automatic-balancing",
                                            "manual-control",
                                            "sender-diagnosis",
                                            "manual-balancing",
                                            "test",
                                            "reserved",
                                            "initial"};
    return state >= 0 && state < int(std::size(NAMES)) ? NAMES[state] : "unknown";
}

const char* monitoringStateName(int state) {
    static constexpr const char* NAMES[] = {"supervision", "setup", "calibration", "blocked"};
    return state >= 0 && state < int(std::size(NAMES)) ? NAMES[state] : "unknown";
}

// Indexed by TSignalSource.
const char* sourceName(int source) {
    static constexpr const char* NAMES[] = {"ae1",      "ae2",      "vipro1",   "vipro2", "voltage1",
                                            "voltage2", "voltage3", "voltage4", "crash1", "crash2"};
    return source >= 0 && source < int(std::size(NAMES)) ? NAMES[source] : "none";
}

// Indexed by the error bit of a module's word.
constexpr const char* ERROR_NAMES[] = {"system-control-bad", "ae1-sensor-error", "ae2-sensor-error",
                                       "ae1-shorted",        "ae2-shorted",      "voltage1-bad",
                                       "voltage2-bad",       "voltage3-bad",     "voltage4-bad"};

// The order matches the cases of channelSample(): 0 is the module's AE channel, 1 its crash
// channel, and 2 to 5 the four voltages.
constexpr const char* CHANNEL_NAMES[UnitPublisher::SUMMARY_CHANNELS] = {"ae",       "crash",    "voltage1",
                                                                        "voltage2", "voltage3", "voltage4"};

// The summary's channels of module 0 or 1.
int channelSample(const OutData& samples, int module, int channel, size_t index) {
    // Only channels 0 and 1 differ between modules; both modules read the same voltage samples,
    // and any channel above 4 reads voltage 4.
    switch (channel) {
    case 0:
        return module == 0 ? samples.getAEModule1(index) : samples.getAEModule2(index);
    case 1:
        return module == 0 ? samples.getCrashModule1(index) : samples.getCrashModule2(index);
    case 2:
        return samples.getVoltage1(index);
    case 3:
        return samples.getVoltage2(index);
    case 4:
        return samples.getVoltage3(index);
    default:
        return samples.getVoltage4(index);
    }
}

// In hundredths of a percent, for PayloadWriter::fixed() with 2 decimals.
qint64 percent(int steps) {
    // For example 300 steps become 1500 hundredths, which fixed() writes as 15.00.
    return qint64(steps) * HUNDREDTHS_PER_STEP;
}

// The topic of the message being published: made per message rather than kept for every unit, and
// shared by the publishers of a thread like their payload writer.
QByteArray& topicBuffer() {
    // Each thread has its own buffer. The reference that topic() or summaryTopic() returns is
    // valid only until the next such call on the same thread.
    static thread_local QByteArray buffer;
    return buffer;
}

// A view over the string's bytes, valid only while that string lives; every use here hands it
// straight to the writer.
std::string_view text(const std::string& bytes) {
    return std::string_view(bytes);
}

void writeSetReference(PayloadWriter& writer, int number, const std::string& name) {
    writer.beginObject("set");
    writer.value("number", number);
    writer.value("name", text(name));
    writer.endObject();
}

void writeBalancing(PayloadWriter& writer, Application::BalancingApplication& application) {
    // The set is kept in a local so that record, which refers into it, stays valid for the writes
    // below.
    const auto set = application.getCachedActiveSet();
    const balancing::Set& record = *set.impl();
    writer.beginObject("balancing");
    writer.value("moduleState", moduleStateName(application.getCachedModuleState().impl()->getState()));
    writeSetReference(writer, record.getSetNumber(), record.getSetName());
    writer.beginObject("limits");
    // The speed limits are written only when the set has a rotation speed sensor; otherwise
    // "limits" has no "speed" key.
    if (const balancing::SpeedSensor* speed = record.getRotationSpeedSensor()) {
        writer.beginArray("speed");
        writer.value(qint64(speed->getLimit1()));
        writer.value(qint64(speed->getLimit2()));
        writer.endArray();
    }
    writer.beginArray("unbalance");
    // There are always two entries, with null for a missing sensor, so positions 0 and 1 stay
    // sensors 1 and 2.
    for (const balancing::UnbalanceSensor* sensor :
         {record.getUnbalanceSensor1(), record.getUnbalanceSensor2()}) {
        if (!sensor) {
            writer.null();
            continue;
        }
        writer.beginArray();
        // The sensor limits go to fixed() as they are, while monitoring thresholds are first
        // scaled by percent().
        writer.fixed(sensor->getLimit1(), 2);
        writer.fixed(sensor->getLimit2(), 2);
        writer.endArray();
    }
    writer.endArray();
    writer.endObject();
    writer.endObject();
}

void writeMonitoring(PayloadWriter& writer, Application::DataMonitoringApplication& application) {
    const monitoring::MonitoringStatus& status = *application.cachedStatus().impl();
    const monitoring::ErrorStatus errors = *application.getCachedErrorStatus().impl();
    // One object per module, numbered from 1 in the document, and each one repeats the overall
    // monitoring state.
    writer.beginArray("monitoring");
    for (int module = 0; module < UnitPublisher::MODULE_COUNT; ++module) {
        const auto set = application.getCachedActiveSet(Application::Enums::MonitoringModule(module));
        const monitoring::MonitoringSet& record = *set.impl();
        writer.beginObject();
        writer.value("module", module + 1);
        writer.value("state", monitoringStateName(status.getState()));
        writer.value("started", status.isStarted(uint8_t(module)));
        writer.value("supervision", status.isSupervisionStarted(uint8_t(module)));
        writeSetReference(writer, record.getSetNumber(), record.getSetName());
        writer.beginArray("limits");
        // Only configured limits among numbers 1 to LIMIT_COUNT are listed. The array can
        // therefore be shorter, and its positions are not limit numbers; readers must use
        // "number".
        if (const monitoring::LimitConfiguration* limits = record.getLimits()) {
            for (int n = 1; n <= monitoring::LimitConfiguration::LIMIT_COUNT; ++n) {
                const monitoring::SingleLimitConfiguration* limit = limits->getLimitConfiguration(uint8_t(n));
                if (!limit || !limit->getIsConfigured())
                    continue;
                writer.beginObject();
                writer.value("number", n);
                writer.value("name", text(limit->getName()));
                writer.value("source", sourceName(limit->getSignalSource()));
                writer.fixed("threshold", percent(limit->getThreshold()), 2);
                writer.endObject();
            }
        }
        writer.endArray();
        writer.beginArray("errors");
        // Each set bit below the size of ERROR_NAMES adds its name, in bit order, and higher bits
        // are not reported. A word of 0x0009 lists "system-control-bad" and "ae1-shorted".
        const quint16 word = errors.getErrorMask(uint8_t(module));
        for (size_t bit = 0; bit < std::size(ERROR_NAMES); ++bit) {
            if (word & (1u << bit))
                writer.value(ERROR_NAMES[bit]);
        }
        writer.endArray();
        writer.endObject();
    }
    writer.endArray();
}

} // namespace

// m_wallClock reads the system time in milliseconds since the epoch; every timestamp and the event
// window come from it.
UnitPublisher::UnitPublisher(QSharedPointer<Device> device, const TopicScheme& topics,
                             PublishScheduler& scheduler, MqttClient& client, PayloadWriter& writer,
                             const Rates& rates, QObject* parent)
    : QObject(parent)
    , m_device(std::move(device))
    , m_topics(topics)
    , m_scheduler(scheduler)
    , m_client(client)
    , m_rates(rates)
    , m_wallClock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_writer(writer) {
    // Computed once from the MAC address, it names every topic this publisher writes.
    m_unitId = TopicScheme::unitId(m_device->deviceInfo()->getMacAddress());
    // Both module streams run at the monitoring rate. publishDue() later compares against the ids
    // stored here.
    m_streams[StateStream] = m_scheduler.addStream(m_rates.state);
    m_streams[ValuesStream] = m_scheduler.addStream(m_rates.values);
    m_streams[Module1Stream] = m_scheduler.addStream(m_rates.monitoring);
    m_streams[Module2Stream] = m_scheduler.addStream(m_rates.monitoring);
    // Signals are connected last, once the streams exist, because the connected slots mark those
    // streams.
    followDevice();
}

// The values receiver is cleared only while it still points here, so a receiver installed since
// then is kept.
UnitPublisher::~UnitPublisher() {
    Application::BalancingApplication* balancing = m_device->balancing();
    if (balancing->valuesReceiver() == this)
        balancing->setValuesReceiver(nullptr);
    // Every stream added in the constructor is removed, so the scheduler no longer calls
    // publishDue() for them.
    for (int stream : m_streams)
        m_scheduler.removeStream(stream);
}

const log4cxx::LoggerPtr& UnitPublisher::getLogger() {
    // A function-local static, looked up on the first call only.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Bridge.UnitPublisher");
    return logger;
}

void UnitPublisher::followDevice() {
    Device* device = m_device.get();
    // Every change that touches the state document only marks the state stream. The scheduler
    // decides when to write it, and publishStateDocument() drops documents that have not changed.
    connect(device, &Device::onConnectionStateChanged, this, &UnitPublisher::stateChanged);
    connect(device, &Device::aliveConnectionStateChanged, this, &UnitPublisher::stateChanged);
    connect(device, &Device::identificationChanged, this, &UnitPublisher::stateChanged);
    connect(device, &Device::lockHMIStateChanged, this, &UnitPublisher::stateChanged);
    connect(device, &Device::deviceNameChanged, this, &UnitPublisher::stateChanged);

    using Application::BalancingApplication;
    BalancingApplication* balancing = device->balancing();
    connect(balancing, &BalancingApplication::setValueChanged, this, &UnitPublisher::stateChanged);
    connect(balancing, &BalancingApplication::currentSetChanged, this, &UnitPublisher::stateChanged);
    connect(balancing, &BalancingApplication::moduleStateChanged, this, &UnitPublisher::stateChanged);
    // Makes this publisher the balancing application's values receiver; the destructor undoes
    // this.
    balancing->setValuesReceiver(this);

    using Application::DataMonitoringApplication;
    DataMonitoringApplication* monitoring = device->dataMonitoring();
    connect(monitoring, &DataMonitoringApplication::statusChanged, this, &UnitPublisher::stateChanged);
    connect(monitoring, &DataMonitoringApplication::errorStatusChanged, this,
            &UnitPublisher::errorStatusChanged);
    // The detector's limits are refreshed before the state is marked, so later samples are checked
    // against the new set.
    connect(monitoring, &DataMonitoringApplication::activeSetChanged, this,
            [this](Application::Enums::MonitoringModule module) {
                limitsChanged(int(module));
                stateChanged();
            });
    // Measurement data and setup data feed the same summaries and the same limit checks.
    connect(monitoring, &DataMonitoringApplication::measurementDataReceived, this,
            [this](const common_messages::monitoring::CMeasurementData& data) {
                samplesReceived(data.samples, data.sampleCount, data.sequenceNumber);
            });
    connect(monitoring, &DataMonitoringApplication::setupDataReceived, this,
            [this](const common_messages::monitoring::CSetupData& data) {
                samplesReceived(data.samples, data.sampleCount, data.sequenceNumber);
            });
}

// An id that matches none of the four streams is ignored.
void UnitPublisher::publishDue(int stream) {
    if (stream == m_streams[StateStream])
        publishStateDocument(false);
    else if (stream == m_streams[ValuesStream])
        publishValues();
    else if (stream == m_streams[Module1Stream])
        publishSummary(0);
    else if (stream == m_streams[Module2Stream])
        publishSummary(1);
}

// Publishes even when the document is the same as the last one sent.
void UnitPublisher::publishState() {
    publishStateDocument(true);
}

void UnitPublisher::stateChanged() {
    m_scheduler.markChanged(m_streams[StateStream]);
}

void UnitPublisher::receiveRotationSpeed(const common_messages::balancing::CRotationSpeed& value) {
    m_speed = *value.impl();
    valuesReceived(SpeedPart);
}

void UnitPublisher::receiveUnbalance(const common_messages::balancing::CUnbalance& value) {
    m_unbalance = *value.impl();
    valuesReceived(UnbalancePart);
}

void UnitPublisher::receiveStatus(const common_messages::balancing::CStatus& value) {
    m_status = *value.impl();
    valuesReceived(StatusPart);
}

// Each part is a bit in m_valuesParts. Speed then unbalance give Speed|Unbalance, and status then
// completes the set and marks the stream complete. If speed arrives again before status, the mask
// restarts at Speed alone and the stream is only marked changed. The document carries the time of
// the latest part, not the time it is published.
void UnitPublisher::valuesReceived(ValuesPart part) {
    m_valuesAt = m_wallClock();
    // A part that is in already starts the next interval.
    m_valuesParts = (m_valuesParts & part) ? int(part) : m_valuesParts | part;
    // Speed, unbalance and status of one interval are in: nothing is left to gather.
    if (m_valuesParts == AllValuesParts)
        m_scheduler.markComplete(m_streams[ValuesStream]);
    else
        m_scheduler.markChanged(m_streams[ValuesStream]);
}

// Created on the first samples, so a unit that never streams gets no summaries or detectors. Both
// modules' limits are loaded right after creation.
UnitPublisher::Modules& UnitPublisher::modules() {
    if (!m_modules) {
        m_modules = std::make_unique<Modules>();
        for (int module = 0; module < MODULE_COUNT; ++module)
            limitsChanged(module);
    }
    return *m_modules;
}

void UnitPublisher::limitsChanged(int module) {
    // Before modules() has run there is nothing to update, and creating them loads the limits
    // anyway; module numbers other than 0 and 1 are ignored.
    if (!m_modules || module < 0 || module >= MODULE_COUNT)
        return;
    // A set without a limit configuration gives the detector a default-constructed one.
    const auto set =
        m_device->dataMonitoring()->getCachedActiveSet(Application::Enums::MonitoringModule(module));
    const monitoring::LimitConfiguration* limits = set.impl()->getLimits();
    (*m_modules)[size_t(module)].detector.setLimits(limits ? *limits : monitoring::LimitConfiguration());
}

void UnitPublisher::samplesReceived(const OutData& samples, int count, quint32 sequence) {
    // Sequence numbers are unsigned, so the gap is counted correctly across a wrap: after
    // 0xFFFFFFFF the next number is 0, which differs by 1 and counts nothing missing. From 10 to
    // 13 counts 2 missing. The first message seen counts none.
    const int missing =
        m_sequenceKnown && sequence - m_lastSequence > 1 ? int(sequence - m_lastSequence - 1) : 0;
    m_sequenceKnown = true;
    m_lastSequence = sequence;
    const monitoring::MonitoringStatus& status = *m_device->dataMonitoring()->cachedStatus().impl();
    for (int module = 0; module < MODULE_COUNT; ++module) {
        // A module that is not started collects no summary and is not checked against its limits.
        if (!status.isStarted(uint8_t(module)))
            continue;
        Module& state = modules()[size_t(module)];
        Summary& summary = state.summary;
        // Each started module counts the same gap.
        summary.missing += missing;
        for (int channel = 0; channel < SUMMARY_CHANNELS; ++channel) {
            for (int i = 0; i < count; ++i) {
                const int value = channelSample(samples, module, channel, size_t(i));
                // The first sample since the last summary seeds minimum and maximum. Values 40, 10
                // and 70 leave minimum 10, maximum 70 and last 70.
                if (summary.samples + i == 0) {
                    summary.minimum[size_t(channel)] = summary.maximum[size_t(channel)] = value;
                } else {
                    summary.minimum[size_t(channel)] = std::min(summary.minimum[size_t(channel)], value);
                    summary.maximum[size_t(channel)] = std::max(summary.maximum[size_t(channel)], value);
                }
                summary.last[size_t(channel)] = value;
            }
        }
        summary.samples += count;
        // Module1Stream + module selects this module's own summary stream, matching the order
        // publishDue() tests.
        m_scheduler.markChanged(m_streams[size_t(Module1Stream + module)]);

        // Limits are checked only while supervision runs, whereas the summary is gathered whenever
        // the module is started.
        if (!status.isSupervisionStarted(uint8_t(module)))
            continue;
        for (const LimitCrossingDetector::Crossing& crossing : state.detector.check(samples, count)) {
            // Crossings beyond the event budget are not published; they are only counted in
            // m_suppressed.
            if (!takeEventSlot())
                continue;
            // The limit's name comes from the current active set; a limit number not found there
            // gives an empty name.
            const auto set =
                m_device->dataMonitoring()->getCachedActiveSet(Application::Enums::MonitoringModule(module));
            const monitoring::SingleLimitConfiguration* limit =
                set.impl()->getLimits()
                    ? set.impl()->getLimits()->getLimitConfiguration(uint8_t(crossing.limit))
                    : nullptr;
            writeLimitEvent(m_writer, m_wallClock(), module + 1, crossing,
                            limit ? text(limit->getName()) : std::string_view(), m_suppressed);
            // The count of dropped events travels in this event and then starts again from zero.
            m_suppressed = 0;
            m_client.publish({topic(TopicScheme::UnitTopic::Events), m_writer.finish(), 1, false});
        }
    }
}

void UnitPublisher::errorStatusChanged() {
    const monitoring::ErrorStatus errors = *m_device->dataMonitoring()->getCachedErrorStatus().impl();
    for (int module = 0; module < MODULE_COUNT; ++module) {
        const quint16 word = errors.getErrorMask(uint8_t(module));
        // Only a module whose mask differs from the last one seen produces an event, and only when
        // the budget allows one.
        if (word == m_errors.getErrorMask(uint8_t(module)) || !takeEventSlot())
            continue;
        writeErrorEvent(m_writer, m_wallClock(), module + 1, word, m_suppressed);
        m_suppressed = 0;
        m_client.publish({topic(TopicScheme::UnitTopic::Events), m_writer.finish(), 1, false});
    }
    // Stored even when an event was suppressed, so that change is never sent later; it only adds
    // to the suppressed count.
    m_errors = errors;
    // The state document lists each module's errors, so it is marked changed as well.
    stateChanged();
}

const QByteArray& UnitPublisher::topic(TopicScheme::UnitTopic kind) const {
    // Returns a reference into the thread's shared buffer, so it must be used before the next
    // topic is written on that thread.
    return m_topics.writeUnitTopic(topicBuffer(), m_unitId, kind);
}

const QByteArray& UnitPublisher::summaryTopic(int module) const {
    // Summary topics number modules from 1, so module 0 gives ".../monitoring/1".
    return m_topics.writeMonitoringTopic(topicBuffer(), m_unitId, module + 1);
}

bool UnitPublisher::takeEventSlot() {
    const qint64 now = m_wallClock();
    // A new window starts with the first event after a quiet spell, once a window has lasted
    // EVENT_WINDOW_MS, or when the clock has gone back.
    if (m_eventsInWindow == 0 || now - m_eventWindowStart >= EVENT_WINDOW_MS || now < m_eventWindowStart) {
        m_eventWindowStart = now;
        m_eventsInWindow = 0;
    }
    // At least one event per window is allowed even if the configured rate is 0 or below. With a
    // rate of 2, events at 0, 100 and 200 ms give two published and one suppressed, and an event
    // at 1000 ms opens a new window.
    if (m_eventsInWindow >= std::max(1, int(m_rates.events))) {
        ++m_suppressed;
        return false;
    }
    ++m_eventsInWindow;
    return true;
}

void UnitPublisher::publishStateDocument(bool force) {
    // The writer is shared, so the document is written and digested before anything else can use
    // it.
    writeState(m_writer, *m_device);
    const QByteArray& body = m_writer.finish();
    // A digest rather than the document: a thousand units' documents are kept for nothing else.
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    // m_lastStateDigest must hold exactly one SHA-256 digest, which is 32 bytes.
    Q_ASSERT(size_t(digest.size()) == m_lastStateDigest.size());
    // Unless forced, a document identical to the last one sent is not sent again.
    if (!force && std::equal(m_lastStateDigest.begin(), m_lastStateDigest.end(), digest.cbegin()))
        return;
    std::copy_n(digest.cbegin(), m_lastStateDigest.size(), m_lastStateDigest.begin());
    // The time of the change follows the content that is compared.
    QByteArray payload = body;
    // The document's final byte, its closing brace, is removed so that the "updated" field can be
    // appended inside the object, followed by a new brace.
    payload.chop(1);
    payload.append(",\"updated\":").append(QByteArray::number(m_wallClock())).append('}');
    m_client.publishNow({topic(TopicScheme::UnitTopic::State), payload, 1, true});
}

void UnitPublisher::publishValues() {
    // Each publish starts a new interval for gathering parts; the last values received are still
    // the ones written.
    m_valuesParts = 0;
    writeValues(m_writer, m_valuesAt, m_speed, m_unbalance, m_status);
    m_client.publish({topic(TopicScheme::UnitTopic::Values), m_writer.finish(), 0, false});
}

void UnitPublisher::publishSummary(int module) {
    // No summary exists before the first samples arrive.
    if (!m_modules)
        return;
    Summary& summary = (*m_modules)[size_t(module)].summary;
    // An interval with nothing in it publishes nothing. An interval with only missing messages
    // still publishes, with null channel values.
    if (summary.samples == 0 && summary.missing == 0)
        return;
    writeSummary(m_writer, m_wallClock(), module + 1, summary);
    m_client.publish({summaryTopic(module), m_writer.finish(), 0, false});
    // Reset so that the next summary covers only the samples after this one.
    summary = Summary();
}

void UnitPublisher::writeState(PayloadWriter& writer, Device& device) {
    const Scanlet::DeviceInfoPtr info = device.deviceInfo();
    writer.begin();
    writer.value("schema", SCHEMA);
    // The unit id is derived from the MAC in the same way as for the topic, so the two always
    // agree.
    writer.value("unit", std::string_view(TopicScheme::unitId(info->getMacAddress()).constData()));
    writer.value("name", QStringView(device.deviceName()));
    writer.value("mac", QStringView(info->getMacAddress()));
    writer.value("ip", QStringView(info->getDeviceIP().toString()));
    writer.value("prefix", info->getNetworkPrefixLength());
    writer.value("serial", QStringView(info->getSerialNumber()));
    writer.value("article", QStringView(info->getArticleNumber()));
    writer.value("type", QStringView(info->getTypeLabel()));
    writer.value("moduleAddress", int(info->getDeviceAddress()));
    writer.value("profibusAddress", int(info->getProfibusAddress()));

    const common_messages::general::CIdentification identification = device.getCachedIdentification();
    const common_types::general::Identification& record = *identification.impl();
    writer.beginObject("firmware");
    writer.value("bundle", QStringView(info->getBundleVersionString()));
    // "bundle" is always written; each other firmware version appears only when the identification
    // includes that card.
    if (const common_types::general::ModuleIdentification* module = record.getDeviceInfo())
        writer.value("module", text(module->getBundleVersion()));
    if (const balancing::BalIdentification* balancingCard = record.getBalancingInfo())
        writer.value("balancing", text(balancingCard->getSoftwareVersion()));
    if (const monitoring::ae::AEIdentification* ae = record.getAEInfo())
        writer.value("ae", text(ae->getSoftwareVersion()));
    writer.endObject();

    writer.value("connection", connectionName(device.getConnectState()));
    // The keep-alive's verdict means something only on a connection.
    writer.value("alive", device.isConnected() && device.isConnectionAlive());
    writer.value("locked", device.isHMILocked());
    // The balancing object appears only for devices with a balancing function, while monitoring is
    // always written.
    if (device.hasBalancingFunction())
        writeBalancing(writer, *device.balancing());
    writeMonitoring(writer, *device.dataMonitoring());
}

void UnitPublisher::writeValues(PayloadWriter& writer, qint64 t, const balancing::RPM& speed,
                                const balancing::Unbalance& unbalance, const balancing::Status& status) {
    writer.begin();
    writer.value("schema", SCHEMA);
    writer.value("t", t);
    writer.beginArray("speed");
    writer.value(qint64(speed.getRotationSpeedPlane1()));
    writer.value(qint64(speed.getRotationSpeedPlane2()));
    writer.endArray();
    writer.beginArray("unbalance");
    writer.fixed(unbalance.getUnbalancePlane1(), 2);
    writer.fixed(unbalance.getUnbalancePlane2(), 2);
    writer.endArray();
    writer.beginArray("status");
    // One flags object per plane, plane 1 first.
    for (size_t plane = 0; plane < 2; ++plane) {
        writer.beginObject();
        writer.value("systemControlBad", status.getPlaneFlag(plane, balancing::Status::SYSTEM_CONTROL_BAD));
        writer.value("speedError", status.getPlaneFlag(plane, balancing::Status::ROTATION_SPEED_GROUP_ERROR));
        writer.value("unbalanceError", status.getPlaneFlag(plane, balancing::Status::UNBALANCE_GROUP_ERROR));
        writer.value("headError", status.getPlaneFlag(plane, balancing::Status::BALANCING_HEAD_GROUP_ERROR));
        writer.value("balancingError",
                     status.getPlaneFlag(plane, balancing::Status::BALANCING_DOMAIN_GROUP_ERROR));
        writer.value("limit1", status.getPlaneFlag(plane, balancing::Status::UNBALANCE_LIMIT1_EXCEEDED));
        writer.value("limit2", status.getPlaneFlag(plane, balancing::Status::UNBALANCE_LIMIT2_EXCEEDED));
        writer.endObject();
    }
    writer.endArray();
}

void UnitPublisher::writeSummary(PayloadWriter& writer, qint64 t, int module, const Summary& summary) {
    writer.begin();
    writer.value("schema", SCHEMA);
    writer.value("t", t);
    writer.value("module", module);
    writer.value("samples", summary.samples);
    writer.value("missing", summary.missing);
    writer.beginObject("channels");
    for (int channel = 0; channel < SUMMARY_CHANNELS; ++channel) {
        writer.beginObject(CHANNEL_NAMES[channel]);
        // With missing messages but no samples, min, max and last are null rather than left-over
        // values.
        if (summary.samples > 0) {
            writer.fixed("min", percent(summary.minimum[size_t(channel)]), 2);
            writer.fixed("max", percent(summary.maximum[size_t(channel)]), 2);
            writer.fixed("last", percent(summary.last[size_t(channel)]), 2);
        } else {
            writer.null("min");
            writer.null("max");
            writer.null("last");
        }
        writer.endObject();
    }
    writer.endObject();
}

void UnitPublisher::writeLimitEvent(PayloadWriter& writer, qint64 t, int module,
                                    const LimitCrossingDetector::Crossing& crossing, std::string_view name,
                                    int suppressed) {
    writer.begin();
    writer.value("schema", SCHEMA);
    writer.value("t", t);
    writer.value("kind", "limit");
    writer.value("module", module);
    writer.value("limit", crossing.limit);
    writer.value("name", name);
    writer.value("source", sourceName(crossing.source));
    writer.fixed("threshold", percent(crossing.threshold), 2);
    writer.fixed("peak", percent(crossing.peak), 2);
    // "suppressed" appears only when earlier events were dropped.
    if (suppressed > 0)
        writer.value("suppressed", suppressed);
}

void UnitPublisher::writeErrorEvent(PayloadWriter& writer, qint64 t, int module, quint16 errorBits,
                                    int suppressed) {
    writer.begin();
    writer.value("schema", SCHEMA);
    writer.value("t", t);
    writer.value("kind", "error");
    writer.value("module", module);
    writer.beginArray("errors");
    // The same bit-to-name mapping as the errors of the state document.
    for (size_t bit = 0; bit < std::size(ERROR_NAMES); ++bit) {
        if (errorBits & (1u << bit))
            writer.value(ERROR_NAMES[bit]);
    }
    writer.endArray();
    if (suppressed > 0)
        writer.value("suppressed", suppressed);
}

} // namespace quorix::Bridge
