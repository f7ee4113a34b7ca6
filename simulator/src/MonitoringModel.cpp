/*
 * Simulates a unit's process monitoring: per-module stored monitoring sets with one active set
 * each, plus a shared monitoring status, AE parameters and error status, all served over the unit
 * channel. handle dispatches requests and commands by subtype; changes are validated, answered to
 * the sender and indicated to other sessions, while local controls indicate to all. Status changes
 * after construction go through applyStatus, which drives the calibration timer whose timeout
 * stores measured auto offsets and returns to setup. produceBlock fills sample blocks for started
 * modules, applies pushed samples and counts limit crossings with hysteresis.
 */
#include "unitsim/MonitoringModel.h"

#include "unitsim/ClientSession.h"
#include "unitsim/FailureInjector.h"
#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"

#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/StoredMonitoringSetsMessage.h"
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <algorithm>

namespace quorix::Simulator {

using namespace common_types::monitoring;
using namespace communication::DataMonitoring;

namespace {

// A message whose header claims no record is refused before decoding is tried.
template <class Message>
bool decodeRecord(const IncomingMessage& incoming, Message* message) {
    return incoming.header.hasRecord() && incoming.decodeInto(*message);
}

// Wraps a record in an indication message ready to send to sessions.
template <class Message, class Record>
Message indicationOf(const Record& record) {
    Message message;
    message.setupCommonHeader(1, communication::INDICATION, 0, 0);
    message.setData(record);
    return message;
}

// The samples a limit watches; null for a source the stream does not carry.
template <class Block>
auto watchedSamples(Block& block, uint8_t source) -> decltype(&block.samples[0]) {
    // The deduced return type follows the block's constness, so checkLimits gets read-only rows
    // and liftPushedSamples writable ones.
    switch (source) {
    case sourceAECh1:
        return &block.samples[MonitoringSampleBlock::AE_1];
    case sourceAECh2:
        return &block.samples[MonitoringSampleBlock::AE_2];
    case sourceCrashCh1:
        return &block.samples[MonitoringSampleBlock::CRASH_1];
    case sourceCrashCh2:
        return &block.samples[MonitoringSampleBlock::CRASH_2];
    case sourceVoltage1:
    case sourceVoltage2:
    case sourceVoltage3:
    case sourceVoltage4:
        // The four voltage sources are treated as consecutive, like the voltage rows, so
        // sourceVoltage3 maps to VOLTAGE_1 + 2.
        return &block.samples[size_t(MonitoringSampleBlock::VOLTAGE_1 + source - sourceVoltage1)];
    default:
        return nullptr;
    }
}

void configureLimit(LimitConfiguration& limits, uint8_t n, const char* name, uint16_t threshold,
                    uint8_t source) {
    SingleLimitConfiguration* limit = limits.addLimitConfigurationWithReference(n);
    limit->setName(name);
    limit->setThreshold(threshold);
    limit->setSignalSource(source);
}

} // namespace

MonitoringModel::MonitoringModel(const UnitProfile& profile, const FailureInjector& failures,
                                 UnitChannel& channel, QObject* parent)
    : QObject(parent)
    , UnitFunction(channel)
    , m_profile(profile)
    , m_failures(failures)
    , m_moduleCount(std::clamp(profile.monitoringModules, 0, MODULE_COUNT))
    , m_generator(profile.effectiveMonitoringSeed()) {
    m_generator.setAutomatic(profile.monitoringAutomaticEvents);
    // m_moduleCount was clamped to 0..MODULE_COUNT, so loops over it stay inside m_modules; each
    // present module starts with one default set per stored set number of the profile.
    for (int module = 0; module < m_moduleCount; ++module) {
        for (const int number : profile.storedSetNumbers())
            m_modules[size_t(module)].sets.emplace(number, defaultSet(module, number));
    }
    // With superviseAtStart, every present module begins started, so produceBlock streams samples
    // for it from the first block.
    if (profile.superviseAtStart) {
        for (int module = 0; module < m_moduleCount; ++module)
            m_status.setStarted(uint8_t(module), true);
    }
    // Single shot: each entry into calibration ends once, in finishCalibration after
    // CALIBRATION_MS.
    m_calibration.setSingleShot(true);
    m_calibration.setInterval(CALIBRATION_MS);
    connect(&m_calibration, &QTimer::timeout, this, &MonitoringModel::finishCalibration);
}

MonitoringModel::~MonitoringModel() = default;

// Builds the set for a module and number, with names cycling through the purposes by number, so
// module index 1 and number 2 give "Finishing M2". The module's own AE channel and its voltage
// pair 2*module and 2*module+1 are configured. Limits 1 to 3 watch the module's AE, crash and
// first voltage signal with thresholds 500, 1600 and 1200; the other limits only get a name.
MonitoringSet MonitoringModel::defaultSet(int module, int number) {
    static constexpr std::array<const char*, DEFAULT_SET_COUNT> purposes = {"Roughing", "Finishing",
                                                                            "Dressing", "Probing"};
    MonitoringSet set;
    set.setSetNumber(uint16_t(number));
    set.setSetName(std::string(purposes[size_t(number - 1) % purposes.size()]) + " M" +
                   std::to_string(module + 1));
    set.setActiveModule(uint8_t(module));
    set.setAEChannelConfigured(size_t(module), true);
    set.getAEChannel(uint8_t(module))->setAEOffset(MonitoringSignalGenerator::AUTO_OFFSET_VALUE);
    set.setVoltageChannelConfigured(size_t(2 * module), true);
    set.setVoltageChannelConfigured(size_t(2 * module + 1), true);
    LimitConfiguration* limits = set.addLimits();
    for (uint8_t n = 1; n <= LimitConfiguration::LIMIT_COUNT; ++n)
        limits->getLimitConfiguration(n)->setName("limit " + std::to_string(n));
    configureLimit(*limits, 1, "contact", 500, uint8_t(sourceAECh1 + module));
    configureLimit(*limits, 2, "collision", 1600, uint8_t(sourceCrashCh1 + module));
    configureLimit(*limits, 3, "power", 1200, uint8_t(sourceVoltage1 + 2 * module));
    return set;
}

// Lists exactly the subtypes that handle dispatches on.
bool MonitoringModel::handles(quint16 subType) const {
    switch (subType) {
    case communication::MONITORING_STATUS:
    case communication::MONITORING_SET:
    case communication::SWITCH_ACTIVE_MONITORING_SET:
    case communication::MONITORING_PARAMETERS:
    case communication::MONITORING_ERROR_STATUS:
    case communication::MONITORING_STORED_SETS:
        return true;
    default:
        return false;
    }
}

// Every accepted combination of subtype and base type returns from the switch; anything else falls
// through to a single error response.
void MonitoringModel::handle(const IncomingMessage& message, ClientSession& session) {
    const bool request = message.header.getMessageBaseType() == communication::REQUEST;
    const bool command = message.header.getMessageBaseType() == communication::COMMAND;
    switch (message.header.getMessageSubType()) {
    case communication::MONITORING_STATUS:
        if (request)
            return reply<MonitoringStatusMessage>(message, session, m_status);
        if (command)
            return changeStatus(message, session);
        break;
    case communication::MONITORING_SET:
        if (request)
            return answerSet(message, session);
        if (command)
            return changeSet(message, session);
        break;
    case communication::SWITCH_ACTIVE_MONITORING_SET:
        if (command)
            return switchSet(message, session);
        break;
    case communication::MONITORING_PARAMETERS:
        if (request)
            return reply<MonitoringParametersMessage>(message, session, m_parameters);
        if (command)
            return changeParameters(message, session);
        break;
    case communication::MONITORING_ERROR_STATUS:
        if (request)
            return reply<ErrorStatusMessage>(message, session, m_errorStatus);
        break;
    case communication::MONITORING_STORED_SETS:
        if (request)
            return answerStoredSets(message, session);
        break;
    default:
        break;
    }
    refuse(message, session, "not a request or command the unit takes");
}

// The request's record names the module; the reply is a copy of that module's active set.
void MonitoringModel::answerSet(const IncomingMessage& message, ClientSession& session) {
    MonitoringSetMessage request;
    if (!decodeRecord(message, &request))
        return refuse(message, session, "no module in the request");
    const int module = request.getData().getActiveModule();
    if (!hasModule(module))
        return refuse(message, session, "no such module");
    reply<MonitoringSetMessage>(message, session, activeSet(module));
}

void MonitoringModel::answerStoredSets(const IncomingMessage& message, ClientSession& session) {
    // Profiles modelling older firmware refuse this subtype before any decoding.
    if (m_profile.oldFirmware)
        return refuse(message, session, "unknown to older firmware");
    StoredMonitoringSetsMessage request;
    if (!decodeRecord(message, &request))
        return refuse(message, session, "no module in the request");
    const int module = request.getData().getModule();
    if (!hasModule(module))
        return refuse(message, session, "no such module");
    StoredMonitoringSets answer;
    answer.setModule(uint8_t(module));
    // Set numbers are sent as single bytes.
    for (const auto& stored : m_modules[size_t(module)].sets)
        answer.sets().append(uint8_t(stored.first));
    reply<StoredMonitoringSetsMessage>(message, session, answer);
}

// Checks run in order: record, set number range, module, then the whole set. An accepted set
// replaces any stored set with its number, becomes the module's active set, is echoed to the
// sender and is indicated to the other sessions.
void MonitoringModel::changeSet(const IncomingMessage& message, ClientSession& session) {
    MonitoringSetMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "not a monitoring set");
    const MonitoringSet& set = command.getData();
    if (!set.isSetNumberValid())
        return refuse(message, session, "set number out of range");
    const int module = set.getActiveModule();
    if (const char* reason = setChangeRefusal(module))
        return refuse(message, session, reason);
    if (!set.isValid())
        return refuse(message, session, "a value out of range");
    Module& target = m_modules[size_t(module)];
    target.sets[set.getSetNumber()] = set;
    target.activeSet = set.getSetNumber();
    reply<MonitoringSetMessage>(message, session, set);
    indicateToOthers(indicationOf<MonitoringSetMessage>(set), session);
}

void MonitoringModel::switchSet(const IncomingMessage& message, ClientSession& session) {
    SwitchActiveMonitoringSetMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "not a set switch");
    const SwitchActiveMonitoringSet& target = command.getData();
    const int module = target.getAssignedModule();
    if (const char* reason = setChangeRefusal(module))
        return refuse(message, session, reason);
    const int number = target.getActiveSetNumber();
    // Only a set already stored for the module can become active.
    if (m_modules[size_t(module)].sets.count(number) == 0)
        return refuse(message, session, "no such set");
    m_modules[size_t(module)].activeSet = number;
    reply<SwitchActiveMonitoringSetMessage>(message, session, target);
    // The new active set is indicated to every session, the sender included, in addition to the
    // reply.
    indicateSet(module);
}

void MonitoringModel::changeParameters(const IncomingMessage& message, ClientSession& session) {
    MonitoringParametersMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "not AE parameters");
    const ae::AEParameters& parameters = command.getData();
    // The hold time must be a multiple of 10 ms: 250 passes, 255 is refused.
    if (!parameters.isValid() || parameters.getHoldTimeInMs() % 10 != 0)
        return refuse(message, session, "a value out of range");
    m_parameters = parameters;
    reply<MonitoringParametersMessage>(message, session, m_parameters);
    indicateToOthers(indicationOf<MonitoringParametersMessage>(m_parameters), session);
}

void MonitoringModel::changeStatus(const IncomingMessage& message, ClientSession& session) {
    MonitoringStatusMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "not a monitoring status");
    const MonitoringStatus& requested = command.getData();
    // Clients may request no state above CALIBRATION.
    if (requested.getState() > MonitoringStatus::CALIBRATION)
        return refuse(message, session, "not a state the unit takes");
    // Any started bit at or above the module count is refused: with two modules, mask 0b100 shifts
    // to 1 and is refused, while 0b011 shifts to 0.
    if (requested.getStartedMask() >> m_moduleCount != 0)
        return refuse(message, session, "no such module");
    // While blocked, a request to supervise with any module started is refused; other requests,
    // such as supervision with nothing started, still pass.
    if (m_status.getState() == MonitoringStatus::BLOCKED &&
        requested.getState() == MonitoringStatus::SUPERVISION && requested.isAnyStarted())
        return refuse(message, session, "supervision blocked");
    applyStatus(requested);
    reply<MonitoringStatusMessage>(message, session, m_status);
    indicateToOthers(indicationOf<MonitoringStatusMessage>(m_status), session);
}

// Logging is rate limited per session, but the error response is always sent.
void MonitoringModel::refuse(const IncomingMessage& message, ClientSession& session, const char* reason) {
    if (session.logLimits().refusedMonitoringMessages.admit(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getDebug(), "unit %s refuses %#06x/%#06x: %s",
            m_profile.name.toUtf8().constData(), unsigned(message.header.getMessageBaseType()),
            unsigned(message.header.getMessageSubType()), reason);
    channel().sendErrorResponse(session, message);
}

// Tells an index beyond the model's capacity apart from one this unit lacks; the sets of a module
// with started supervision cannot change.
const char* MonitoringModel::setChangeRefusal(int module) const {
    if (module >= MODULE_COUNT)
        return "not a module";
    if (!hasModule(module))
        return "no such module";
    if (m_status.isSupervisionStarted(uint8_t(module)))
        return "supervision is started";
    return nullptr;
}

// Applies the state and started flags; entering calibration starts the auto offset of the modules whose
// active AE channel has it on.
void MonitoringModel::applyStatus(const MonitoringStatus& status) {
    // Captured before the state is overwritten, so only a transition into calibration flags
    // modules and starts the timer; a repeated calibration request leaves the running timer alone.
    const bool calibrating = m_status.getState() == MonitoringStatus::CALIBRATION;
    m_status.setState(status.getState());
    m_status.setStartedMask(status.getStartedMask());
    if (m_status.getState() == MonitoringStatus::CALIBRATION && !calibrating) {
        for (int module = 0; module < m_moduleCount; ++module) {
            if (activeSetOf(module).getAEChannel(uint8_t(module))->getAEAutoOffset())
                m_status.setAutoOffsetStarted(uint8_t(module), true);
        }
        m_calibration.start();
    } else if (m_status.getState() != MonitoringStatus::CALIBRATION) {
        m_calibration.stop();
        m_status.setAutoOffsetStartedMask(0);
    }
    Q_EMIT statusChanged();
}

// Stores the measured floor as the auto-offset channels' offsets and returns to setup.
void MonitoringModel::finishCalibration() {
    // The auto offset flags are read here, before applyStatus below clears them; each measured
    // floor is capped at the channel's maximum offset, and the changed set is indicated to all.
    for (int module = 0; module < m_moduleCount; ++module) {
        if (!m_status.isAutoOffsetStarted(uint8_t(module)))
            continue;
        ae::AEChannelSettings* channel = activeSetOf(module).getAEChannel(uint8_t(module));
        channel->setAEOffset(std::min(m_generator.measureFloor(*channel), channel->getAEOffsetMaxValue()));
        indicateSet(module);
    }
    // Returns to setup keeping the started mask; applyStatus then stops the timer and clears the
    // auto offset flags.
    MonitoringStatus setup = m_status;
    setup.setState(MonitoringStatus::SETUP);
    applyStatus(setup);
    indicateStatus();
}

// Goes through applyStatus like a client command, then indicates the status to every session;
// returns false for an absent module.
bool MonitoringModel::setStarted(int module, bool started) {
    if (!hasModule(module))
        return false;
    MonitoringStatus status = m_status;
    status.setStarted(uint8_t(module), started);
    applyStatus(status);
    indicateStatus();
    return true;
}

bool MonitoringModel::setState(int state) {
    // Accepts states from SUPERVISION to BLOCKED, relying on the order of the state values.
    if (state < MonitoringStatus::SUPERVISION || state > MonitoringStatus::BLOCKED)
        return false;
    MonitoringStatus status = m_status;
    status.setState(uint8_t(state));
    applyStatus(status);
    indicateStatus();
    return true;
}

bool MonitoringModel::triggerEvent(MonitoringSignalGenerator::Event event, int module) {
    return hasModule(module) && m_generator.trigger(event, module);
}

bool MonitoringModel::setError(quint16 key, bool error) {
    // The module of a key is key / KEYS_PER_MODULE; the indication goes out only when the key lies
    // in a present module and setError accepts it.
    if (key >= ErrorStatus::INVALID || !hasModule(key / ErrorStatus::KEYS_PER_MODULE) ||
        !m_errorStatus.setError(key, error))
        return false;
    indicateToAll(indicationOf<ErrorStatusMessage>(m_errorStatus));
    return true;
}

MonitoringSet MonitoringModel::activeSet(int module) const {
    MonitoringSet set;
    // If the active number has no stored set, the returned set stays default constructed.
    storedSet(module, activeSetNumber(module), &set);
    return set;
}

int MonitoringModel::activeSetNumber(int module) const {
    // 0 stands for an absent module.
    return hasModule(module) ? m_modules[size_t(module)].activeSet : 0;
}

bool MonitoringModel::storedSet(int module, int number, MonitoringSet* set) const {
    if (!hasModule(module))
        return false;
    const auto found = m_modules[size_t(module)].sets.find(number);
    if (found == m_modules[size_t(module)].sets.end())
        return false;
    *set = found->second;
    return true;
}

int MonitoringModel::limitCrossings(int module, int limit) const {
    if (!hasModule(module) || limit < 1 || limit > LimitConfiguration::LIMIT_COUNT)
        return 0;
    // Limits are numbered from 1, so limit 1 reads crossings[0]; out-of-range arguments read as 0
    // crossings.
    return m_modules[size_t(module)].crossings[size_t(limit - 1)];
}

bool MonitoringModel::pushSampleAbove(int module, int limit, int samples) {
    if (!hasModule(module) || !streamedLimit(module, limit))
        return false;
    Module& state = m_modules[size_t(module)];
    state.pushedLimit = limit;
    // The count drops by each lifted block's size, so a push spans blocks: 300 samples with
    // 128-sample blocks lift three blocks. At least one block is lifted.
    state.pushedSamples = std::max(samples, 1);
    return true;
}

bool MonitoringModel::pushCrashSample(int module) {
    if (!hasModule(module) || !activeSetOf(module).getAEChannel(uint8_t(module)))
        return false;
    // Placed once into the next non-empty block of a started module.
    m_modules[size_t(module)].crashSamplePending = true;
    return true;
}

// A limit counts as streamed when it is configured and its source maps to a sample row; the
// default block only serves to ask watchedSamples for that mapping.
const SingleLimitConfiguration* MonitoringModel::streamedLimit(int module, int limit) {
    const LimitConfiguration* limits = activeSetOf(module).getLimits();
    if (!limits || limit < 1 || limit > LimitConfiguration::LIMIT_COUNT)
        return nullptr;
    const SingleLimitConfiguration* configuration = limits->getLimitConfiguration(uint8_t(limit));
    const MonitoringSampleBlock block;
    return configuration->getIsConfigured() && watchedSamples(block, configuration->getSignalSource())
               ? configuration
               : nullptr;
}

void MonitoringModel::produceBlock(uint16_t count, MonitoringSampleBlock* block) {
    // Null entries mark stopped modules; only started modules get samples and checks.
    std::array<const MonitoringSet*, MODULE_COUNT> sets = {};
    for (int module = 0; module < m_moduleCount; ++module) {
        if (m_status.isStarted(uint8_t(module)))
            sets[size_t(module)] = &activeSetOf(module);
    }
    m_generator.generate(sets, count, block);
    // Pushed and crash samples go in before any limit is checked, so they are counted as crossings
    // like generated ones.
    for (int module = 0; module < m_moduleCount; ++module) {
        if (sets[size_t(module)]) {
            liftPushedSamples(module, *block);
            placeCrashSample(module, *block);
        }
    }
    for (int module = 0; module < m_moduleCount; ++module) {
        if (sets[size_t(module)])
            checkLimits(module, *block);
    }
}

void MonitoringModel::liftPushedSamples(int module, MonitoringSampleBlock& block) {
    Module& state = m_modules[size_t(module)];
    const SingleLimitConfiguration* limit =
        state.pushedSamples > 0 ? streamedLimit(module, state.pushedLimit) : nullptr;
    if (!limit)
        return;
    auto& samples = *watchedSamples(block, limit->getSignalSource());
    // Samples are raised to the threshold plus hysteresis, capped at MONITORING_SAMPLE_MAX, and
    // higher samples stay; with threshold 500, every sample becomes at least 500 +
    // LIMIT_HYSTERESIS.
    const auto lifted =
        uint16_t(std::min(limit->getThreshold() + LIMIT_HYSTERESIS, int(MONITORING_SAMPLE_MAX)));
    for (uint16_t i = 0; i < block.count; ++i)
        samples[i] = std::max(samples[i], lifted);
    // The count may go negative; the next block then skips lifting.
    state.pushedSamples -= block.count;
}

void MonitoringModel::placeCrashSample(int module, MonitoringSampleBlock& block) {
    Module& state = m_modules[size_t(module)];
    const ae::AEChannelSettings* channel = activeSetOf(module).getAEChannel(uint8_t(module));
    // The pending flag survives an empty block or an absent AE channel and is spent on the next
    // usable block.
    if (!state.crashSamplePending || !channel || block.count == 0)
        return;
    state.crashSamplePending = false;
    const auto above =
        uint16_t(std::min(channel->getCrashLimitThreshold() + LIMIT_HYSTERESIS, int(MONITORING_SAMPLE_MAX)));
    // Places one sample mid-block on the module's crash row: with 100 samples, at index 50.
    uint16_t& sample = block.samples[size_t(MonitoringSampleBlock::CRASH_1 + module)][block.count / 2];
    sample = std::max(sample, above);
}

// Counts rising crossings of the module's configured limits.
void MonitoringModel::checkLimits(int module, const MonitoringSampleBlock& block) {
    const LimitConfiguration* limits = activeSetOf(module).getLimits();
    if (!limits)
        return;
    Module& state = m_modules[size_t(module)];
    // Each limit keeps an armed flag per module across blocks. A crossing is counted on the first
    // sample above the threshold, and the limit re-arms only once a sample falls to the threshold
    // minus LIMIT_HYSTERESIS or below. A signal staying above the threshold over several blocks
    // counts once.
    for (uint8_t n = 1; n <= LimitConfiguration::LIMIT_COUNT; ++n) {
        const SingleLimitConfiguration* limit = limits->getLimitConfiguration(n);
        const auto* samples = watchedSamples(block, limit->getSignalSource());
        if (!limit->getIsConfigured() || !samples)
            continue;
        const uint16_t threshold = limit->getThreshold();
        bool& armed = state.armed[size_t(n - 1)];
        for (uint16_t i = 0; i < block.count; ++i) {
            const uint16_t value = (*samples)[i];
            if (armed && value > threshold) {
                armed = false;
                ++state.crossings[size_t(n - 1)];
                // Logged values are divided by 20 and shown as percent, so threshold 500 prints as
                // 25.0 %.
                if (m_limitLog.admit(getLogger(), log4cxx::Level::getInfo()))
                    log4cxx::Log4CxxPrintWrapper::print(
                        getLogger(), log4cxx::Level::getInfo(),
                        "unit %s module %d: limit %d \"%s\" exceeded (%.1f %% > %.1f %%)",
                        m_profile.name.toUtf8().constData(), module + 1, int(n), limit->getName().c_str(),
                        value / 20.0, threshold / 20.0);
            } else if (!armed && value + LIMIT_HYSTERESIS <= threshold) {
                armed = true;
            }
        }
    }
}

// Returns a reference into the stored sets, so finishCalibration's offset change edits the stored
// active set itself.
MonitoringSet& MonitoringModel::activeSetOf(int module) {
    Module& state = m_modules[size_t(module)];
    return state.sets[state.activeSet];
}

void MonitoringModel::indicateToOthers(const communication::ProtocolMessage& message,
                                       const ClientSession& sender) {
    // Under the NoIndication failure mode, no other session is told about changes; the sender
    // still gets its reply.
    if (indicationsSuppressed())
        return;
    for (ClientSession* session : channel().sessions()) {
        if (session != &sender)
            channel().sendTcp(*session, message);
    }
}

// Unlike indicateToOthers, this also reaches the session that caused the change.
void MonitoringModel::indicateToAll(const communication::ProtocolMessage& message) {
    if (!indicationsSuppressed())
        channel().sendTcpToAll(message);
}

void MonitoringModel::indicateSet(int module) {
    indicateToAll(indicationOf<MonitoringSetMessage>(activeSetOf(module)));
}

void MonitoringModel::indicateStatus() {
    indicateToAll(indicationOf<MonitoringStatusMessage>(m_status));
}

bool MonitoringModel::indicationsSuppressed() const {
    return m_failures.mode() == FailureMode::NoIndication;
}

log4cxx::LoggerPtr MonitoringModel::getLogger() {
    // Looked up once and kept in a function-local static.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Simulator.MonitoringModel");
    return logger;
}

} // namespace quorix::Simulator
