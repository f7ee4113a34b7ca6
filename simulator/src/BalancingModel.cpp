/*
 * Simulates the balancing module of one unit: spindle, balancing head, manual weights, stored
 * sets, module state, automatic runs and injected faults, reported as indication records and
 * messages. Physics advance lazily: every read or change first calls catchUp(), which steps the
 * models over the real time since the last call times the time scale, and a timer ticks only while
 * a run, a moving motor or the follower needs it. State requests pass setModuleState(),
 * changeModuleState() and applyModuleState(), which may start a run; step() ends it through
 * endRun(), which writes statistics and flags, returns to idle and broadcasts.
 */
#include "unitsim/BalancingModel.h"

#include "unitsim/BalancingFollower.h"
#include "unitsim/ClientSession.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"

#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/DiagnosisValuesMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorix::Simulator {

namespace {

using namespace common_types::balancing;
using Outcome = AutomaticBalancingRun::Outcome;

constexpr double PI = 3.14159265358979323846;
// Under weights-too-light the rotor unbalance is this share of what both weights reach.
constexpr double TOO_HEAVY_SHARE = 1.25;
// Floor for stream periods: rate 100, for example, would give 10 ms and is raised to 20 ms.
constexpr int SHORTEST_STREAM_PERIOD_MS = 20;
constexpr int DIAGNOSIS_SAMPLES = 32;

// Numbers beyond their ranges that out-of-range puts into the reported records.
constexpr quint8 OUT_OF_RANGE_SENSOR_RANGE = 9;
constexpr quint16 OUT_OF_RANGE_TEST_UNBALANCE = 7;
constexpr quint8 OUT_OF_RANGE_MODULE_STATE = 9;
constexpr quint8 OUT_OF_RANGE_HEAD_STATUS = 25;
constexpr quint8 OUT_OF_RANGE_MOTOR_DIRECTION = 5;
constexpr quint8 OUT_OF_RANGE_PLANE = 3;

// Turns a plane flag index into its mask in the 32-bit flag word; valid only for indices below 32.
constexpr quint32 bit(Status::PlaneFlag flag) {
    return 1u << flag;
}

// Any of these bits in a plane's flags makes planeFlags() set UNBALANCE_GROUP_ERROR; the next two
// groups work the same way for their own group bits.
constexpr quint32 UNBALANCE_GROUP =
    bit(Status::UNBALANCE_SENSOR_FAILURE) | bit(Status::ACTIVE_SENSOR_SHORTED) |
    bit(Status::SHORT_TIME_SENSOR_OVERDRIVE) | bit(Status::LONG_TIME_SENSOR_OVERDRIVE) |
    bit(Status::UNBALANCE_LIMIT1_EXCEEDED) | bit(Status::UNBALANCE_LIMIT2_EXCEEDED);
constexpr quint32 ROTATION_SPEED_GROUP =
    bit(Status::ROTATION_SPEED_SENSOR_FAILURE) | bit(Status::SHORT_TIME_OUT_OF_LOCK) |
    bit(Status::ROTATION_SPEED_LIMIT1_EXCEEDED) | bit(Status::ROTATION_SPEED_LIMIT2_EXCEEDED) |
    bit(Status::ROTATION_SPEED_UNSTABLE) | bit(Status::LONG_TIME_OUT_OF_LOCK) |
    bit(Status::ROTATION_SPEED_TOO_HIGH) | bit(Status::INTERNAL_ROTATION_SPEED_NOT_ALLOWED) |
    bit(Status::ROTATION_SPEED_DIVIDER_INVALID);
constexpr quint32 DOMAIN_GROUP =
    bit(Status::BALANCING_STRATEGY_NOT_SUPPORTED) | bit(Status::BALANCING_TIME_EXCEEDED);
// The domain error bits of plane 1; plane 2's are one to the left.
constexpr quint16 PLANE1_DOMAIN_ERRORS = 0x1555;

// The drift angle rate is derived from the same profile value: drift 30 gives 2 degrees per
// minute.
SpindleSettings spindleSettings(const UnitProfile& profile) {
    SpindleSettings settings;
    settings.rpm = profile.rpm;
    settings.rampSeconds = profile.rampSeconds;
    settings.unbalance = profile.unbalance;
    settings.noisePercent = profile.noisePercent;
    settings.driftUnitsPerMinute = profile.drift;
    settings.driftDegreesPerMinute = profile.drift / 15;
    settings.seed = profile.effectiveSeed();
    return settings;
}

// The default sets in order, under the numbers the unit stores them.
std::map<int, Set> storedSets(const QList<int>& numbers) {
    // Numbers beyond the defaults are dropped and unused defaults ignored; with duplicate numbers
    // emplace keeps the first. Numbers {3, 7} give set 3 as the "Standard" preset and set 7 as
    // "Fine finish", each renumbered.
    const auto defaults = BalancingDefaults::sets();
    std::map<int, Set> sets;
    for (qsizetype i = 0; i < numbers.size() && size_t(i) < defaults.size(); ++i) {
        Set set = defaults[size_t(i)];
        set.setSetNumber(uint16_t(numbers[i]));
        sets.emplace(numbers[i], set);
    }
    return sets;
}

// Rounds half away from zero and saturates at the type's range instead of wrapping: for int16_t,
// 40000.4 gives 32767 and -0.5 gives -1; for unsigned types negatives give 0.
template <class Number>
Number clamped(double value) {
    constexpr double low = double(std::numeric_limits<Number>::lowest());
    constexpr double high = double(std::numeric_limits<Number>::max());
    return Number(std::clamp(std::round(value), low, high));
}

// The sub-parameter kind of each module state (0: the state takes none).
quint8 subParameterKindOf(quint8 state) {
    switch (state) {
    case ModuleState::AUTOMATIC_BALANCING:
        return ModuleStateSubParameters::kindOf<AutomaticBalancingParameters>();
    case ModuleState::MANUAL_CONTROL:
        return ModuleStateSubParameters::kindOf<ManualControlParameters>();
    case ModuleState::SENDER_DIAGNOSIS:
        return ModuleStateSubParameters::kindOf<SenderDiagnosisParameters>();
    case ModuleState::TEST:
        return ModuleStateSubParameters::kindOf<TestParameters>();
    default:
        return 0;
    }
}

// Only 1 and 2 force a direction; any other value becomes STOPPED, which moveTo() treats as taking
// the shorter way.
int headDirection(int16_t direction) {
    switch (direction) {
    case 1:
        return BalancingHeadModel::INCREASING;
    case 2:
        return BalancingHeadModel::DECREASING;
    default:
        return BalancingHeadModel::STOPPED;
    }
}

// Every message this model sends goes through here: an indication header and a copy of the record.
template <class Message, class Record>
void setupIndication(Message& message, const Record& record) {
    message.setupCommonHeader(1, communication::INDICATION, 0, 0);
    message.setData(record);
}

} // namespace

// The plane count is clamped to 1..2, the time scale and manual control delay to at least zero.
// Profile faults go through setFault(), so weights-too-light also raises the rotor unbalance. The
// ticker is only configured here; start() begins real-time stepping.
BalancingModel::BalancingModel(const UnitProfile& profile, const SystemTimeModel& clock, UnitChannel& channel,
                               QObject* parent)
    : QObject(parent)
    , m_channel(channel)
    , m_profile(profile)
    , m_clock(clock)
    , m_planes(std::clamp(profile.planes, 1, 2))
    , m_spindle(spindleSettings(profile))
    , m_manualWeights(m_planes, profile.mbWeight, profile.mbInfluence)
    , m_sets(storedSets(profile.storedSetNumbers()))
    , m_moduleParameters(BalancingDefaults::moduleParameters(profile.dataIntervalMs, m_planes))
    , m_timeScale(std::max(profile.timeScale, 0.0))
    , m_manualControlDelayMs(std::max(profile.manualControlDelayMs, 0)) {
    m_ticker.setInterval(TICK_MS);
    connect(&m_ticker, &QTimer::timeout, this, &BalancingModel::onTick);
    for (const QString& name : balancingFaultNames()) {
        BalancingFault fault = BalancingFault::None;
        if (balancingFaultFromName(name, &fault) && hasFault(profile.balancingFaults, fault))
            setFault(fault, true);
    }
}

BalancingModel::~BalancingModel() = default;

// The shortest nonzero stream period, or the profile's data interval (at least 1 ms) when every
// stream is off. With XY at rate 25 and the others slower, it is 40 ms.
int BalancingModel::streamTickMs() const {
    int tick = 0;
    for (int stream = 0; stream < STREAM_COUNT; ++stream) {
        const int period = streamPeriodMs(Stream(stream));
        if (period > 0 && (tick == 0 || period < tick))
            tick = period;
    }
    return tick > 0 ? tick : std::max(m_profile.dataIntervalMs, 1);
}

// Each enabled stream adds the elapsed time to its counter and sends once when the counter reaches
// its period, keeping the excess but at most one period, so a long gap causes one message now and
// one soon after instead of a burst. Period 40, counter 30, call with 100: 130 sends, and min(90,
// 40) = 40 makes the next call send again. Disabled streams reset so they start afresh when
// enabled; catchUp() runs once before the first due stream.
void BalancingModel::sendDueMessages(int elapsedMs, const Send& send) {
    bool caughtUp = false;
    for (int stream = 0; stream < STREAM_COUNT; ++stream) {
        const int period = streamPeriodMs(Stream(stream));
        int& elapsed = m_streamElapsedMs[size_t(stream)];
        if (period == 0) {
            elapsed = 0;
            continue;
        }
        elapsed += elapsedMs;
        if (elapsed < period)
            continue;
        elapsed = std::min(elapsed - period, period);
        if (!caughtUp) {
            catchUp();
            caughtUp = true;
        }
        sendStream(Stream(stream), send);
    }
}

// Restarts the real-time reference, so the first catch-up measures from this call only.
void BalancingModel::start() {
    m_realTime.start();
    m_lastRealMs = 0;
    updateTicking();
}

// With the clock invalid, catchUp() stops advancing the physics until start(); time pending below
// one tick stays.
void BalancingModel::stop() {
    m_ticker.stop();
    m_realTime.invalidate();
}

// Catches up under the old scale first so time before the change is not rescaled. A scale of zero,
// a negative one included, pauses: catchUp() skips advancing and the ticker stops.
void BalancingModel::setTimeScale(double scale) {
    catchUp();
    m_timeScale = std::max(scale, 0.0);
    updateTicking();
}

// While something moves the time is stepped in TICK_MS slices; once nothing needs ticks, the whole
// rest, remainder included, is stepped at once. A remainder shorter than one tick stays pending
// for the next call, and updateTicking() then starts or stops the timer for what now moves.
void BalancingModel::advance(int ms) {
    m_pendingMs += std::max(ms, 0);
    while (m_pendingMs >= TICK_MS) {
        if (!needsTicks()) { // nothing moves: one step over the whole time
            step(m_pendingMs / 1000);
            m_pendingMs = 0;
            break;
        }
        step(TICK_MS / 1000.0);
        m_pendingMs -= TICK_MS;
    }
    updateTicking();
}

// Takes the same path as a client command, so every refusal of applyModuleState() applies; the
// active plane is that of a default ModuleState.
bool BalancingModel::startAutomaticBalancing(QString* reason) {
    ModuleState requested;
    requested.setState(ModuleState::AUTOMATIC_BALANCING);
    requested.getSubParameters().emplace<AutomaticBalancingParameters>()->setStartFlag(true);
    return setModuleState(requested, reason);
}

// The error takes effect at the next step() with an active run, which ends that run as Failed;
// endRun() then records and clears it. Set with no run active, it stays and fails the next run.
void BalancingModel::failRun(RunError error) {
    m_runError = error;
}

// Catches up first so the change sees current physics. The acknowledgement broadcasts the new
// module state; reason may be null and is written only on refusal.
bool BalancingModel::setModuleState(const ModuleState& requested, QString* reason) {
    catchUp();
    const char* refusal = changeModuleState(requested, [this] {
        communication::balancing::ModuleStateMessage indication;
        setupIndication(indication, moduleState());
        m_channel.sendTcpToAll(indication);
    });
    if (refusal && reason)
        *reason = QString::fromLatin1(refusal);
    return !refusal;
}

// Order matters: clients get the acknowledgement before what the follower sends on entering manual
// balancing and before an aborted run's end messages. For an abort applyModuleState() has already
// gone idle, and endRun() then goes idle again and broadcasts the state once more.
const char* BalancingModel::changeModuleState(const ModuleState& requested,
                                              const std::function<void()>& acknowledge) {
    const char* refusal = nullptr;
    bool abortRun = false;
    const quint8 before = m_moduleState.getState();
    if (!applyModuleState(requested, &refusal, &abortRun))
        return refusal;
    acknowledge();
    // what manual balancing indicates on entering follows the answer
    if (before != ModuleState::MANUAL_BALANCING &&
        m_moduleState.getState() == ModuleState::MANUAL_BALANCING && m_follower)
        m_follower->manualBalancingEntered();
    if (abortRun)
        endRun(Outcome::Aborted);
    updateTicking();
    return nullptr;
}

// Takes the request only with a positive delay, a manual control target and a current state other
// than manual control. The copied request is applied after the delay and a refusal then is only
// logged; the timer is tied to this object, so it does not fire once the model is destroyed.
bool BalancingModel::deferManualControl(const ModuleState& requested) {
    if (m_manualControlDelayMs <= 0 || requested.getState() != ModuleState::MANUAL_CONTROL ||
        m_moduleState.getState() == ModuleState::MANUAL_CONTROL)
        return false;
    QTimer::singleShot(m_manualControlDelayMs, this, [this, requested] {
        QString reason;
        if (!setModuleState(requested, &reason))
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                                "delayed manual control refused: %s", qPrintable(reason));
    });
    return true;
}

// An unknown number is reported before an active run; null means the switch is allowed.
const char* BalancingModel::activeSetRefusal(int number) const {
    if (m_sets.count(number) == 0)
        return "no such set";
    return m_run ? "a run is active" : nullptr;
}

// The broadcast goes through activeSet(), so out-of-range values appear in it.
bool BalancingModel::switchActiveSet(int number, QString* reason) {
    if (const char* refusal = activeSetRefusal(number)) {
        if (reason)
            *reason = QString::fromLatin1(refusal);
        return false;
    }
    m_activeSet = number;
    indicateActiveSet();
    return true;
}

// Only replaces a set under an existing number; new numbers and invalid sets are refused. Nothing
// is broadcast, even for the active set, but the next run and status read use the new values.
bool BalancingModel::storeSet(const Set& set) {
    const auto stored = m_sets.find(set.getSetNumber());
    if (!set.isValid() || stored == m_sets.end())
        return false;
    stored->second = set;
    return true;
}

// streamPeriodMs() reads the rates on every call, so new rates take effect at the next
// sendDueMessages().
void BalancingModel::setModuleParameters(const ModuleParameters& parameters) {
    m_moduleParameters = parameters;
    communication::balancing::ModuleParametersMessage indication;
    setupIndication(indication, m_moduleParameters);
    m_channel.sendTcpToAll(indication);
}

// Catching up first lets the old value govern the time already passed; setRotorUnbalance() does
// the same.
void BalancingModel::setRpm(double rpm) {
    catchUp();
    m_spindle.setRpm(rpm);
}

void BalancingModel::setRotorUnbalance(int plane, double magnitude) {
    catchUp();
    m_spindle.setRotorUnbalance(plane, magnitude);
}

void BalancingModel::setFault(BalancingFault fault, bool on) {
    catchUp();
    const BalancingFaults before = m_faults;
    m_faults = on ? (m_faults | unsigned(fault)) : (m_faults & ~unsigned(fault));
    if (fault == BalancingFault::WeightsTooLight && hasFault(before, fault) != on) {
        for (int plane = 0; plane < BalancingHeadModel::PLANES; ++plane) {
            const double normal =
                plane == 0 ? m_profile.unbalance : m_profile.unbalance * SpindleModel::PLANE2_SHARE;
            m_spindle.setRotorUnbalance(plane, on ? TOO_HEAVY_SHARE * 2 * m_head.capacity() : normal);
        }
    }
    applyFaultsToModels();
    updateTicking();
}

// Goes through setFault() so weights-too-light restores the rotor unbalance and the models are
// updated.
void BalancingModel::clearFaults() {
    for (const QString& name : balancingFaultNames()) {
        BalancingFault fault = BalancingFault::None;
        if (balancingFaultFromName(name, &fault))
            setFault(fault, false);
    }
}

// Plane 1 is always valid. Plane 2 is filled only on a two-plane unit without sensor failure;
// otherwise its fields keep their defaults and its valid flag stays unset. Values saturate at the
// int16_t range.
XYValues BalancingModel::xyValues() {
    catchUp();
    XYValues values;
    const SpindleModel::Vector plane1 = m_spindle.residual(0);
    values.setX1(clamped<int16_t>(plane1.real()));
    values.setY1(clamped<int16_t>(plane1.imag()));
    values.setPlane1Valid(true);
    if (m_planes > 1 && !hasFault(m_faults, BalancingFault::SensorFailure)) {
        const SpindleModel::Vector plane2 = m_spindle.residual(1);
        values.setX2(clamped<int16_t>(plane2.real()));
        values.setY2(clamped<int16_t>(plane2.imag()));
        values.setPlane2Valid(true);
    }
    return values;
}

// Plane 2 follows the same rule as in xyValues().
Unbalance BalancingModel::unbalance() {
    catchUp();
    Unbalance values;
    values.setUnbalancePlane1(clamped<uint16_t>(m_spindle.filteredUnbalance(0)));
    values.setRawUnbalancePlane1(clamped<uint16_t>(m_spindle.rawUnbalance(0)));
    if (m_planes > 1 && !hasFault(m_faults, BalancingFault::SensorFailure)) {
        values.setUnbalancePlane2(clamped<uint16_t>(m_spindle.filteredUnbalance(1)));
        values.setRawUnbalancePlane2(clamped<uint16_t>(m_spindle.rawUnbalance(1)));
    }
    return values;
}

// Negative speeds give 0, anything above 60000 gives 60000, and both planes report the same speed.
RPM BalancingModel::rpm() {
    catchUp();
    RPM values;
    const uint32_t speed = std::min(clamped<uint32_t>(m_spindle.rotationSpeed()), uint32_t(60000));
    values.setRotationSpeedPlane1(speed);
    values.setRotationSpeedPlane2(speed);
    return values;
}

// Out-of-range takes precedence over sender fault for the head status.
Status BalancingModel::status() {
    catchUp();
    Status values;
    for (int plane = 0; plane < BalancingHeadModel::PLANES; ++plane)
        values.setPlaneFlags(size_t(plane), planeFlags(plane));
    values.setHeadStatus(hasFault(m_faults, BalancingFault::OutOfRange)    ? OUT_OF_RANGE_HEAD_STATUS
                         : hasFault(m_faults, BalancingFault::SenderFault) ? 1
                                                                           : 0);
    values.setDomainErrors(m_domainErrors);
    return values;
}

// Takes no catch-up, so it reports the motors as last stepped. Out-of-range replaces the active
// plane and motor 1's direction.
SenderState BalancingModel::senderState(int plane) const {
    SenderState state;
    const bool outOfRange = hasFault(m_faults, BalancingFault::OutOfRange);
    state.setActivePlane(outOfRange ? OUT_OF_RANGE_PLANE : quint8(plane));
    for (int motor = 0; motor < BalancingHeadModel::MOTORS; ++motor)
        state.setMotorDirection(size_t(motor), quint8(m_head.direction(plane, motor)));
    if (outOfRange)
        state.setMotorDirection(0, OUT_OF_RANGE_MOTOR_DIRECTION);
    return state;
}

BalancingheadPositions BalancingModel::positions(int plane) const {
    BalancingheadPositions values;
    values.setPlane(quint8(plane));
    values.setMotor1Position(quint16(m_head.position(plane, 0)));
    values.setMotor2Position(quint16(m_head.position(plane, 1)));
    return values;
}

// Per plane an X and a Y channel: one revolution of the residual, DIAGNOSIS_SAMPLES samples each.
DiagnosisValues BalancingModel::diagnosisValues() {
    catchUp();
    DiagnosisValues values;
    for (int plane = 0; plane < m_planes; ++plane) {
        const SpindleModel::Vector residual = m_spindle.residual(plane);
        for (int axis = 0; axis < 2; ++axis) {
            TChannelData channel;
            channel.setChannel(quint8(plane * 2 + axis));
            for (int sample = 0; sample < DIAGNOSIS_SAMPLES; ++sample) {
                const double phase = 2 * PI * sample / DIAGNOSIS_SAMPLES + std::arg(residual) + axis * PI / 2;
                channel.insertSample(clamped<int16_t>(std::abs(residual) * std::cos(phase)));
            }
            values.insertChannelData(channel);
        }
    }
    return values;
}

// Out-of-range alters only the returned copy; the stored set keeps its values.
Set BalancingModel::activeSet() const {
    Set set = storedSet(m_activeSet);
    if (hasFault(m_faults, BalancingFault::OutOfRange)) {
        if (UnbalanceSensor* sensor = set.getUnbalanceSensor1())
            sensor->setSensorRange(OUT_OF_RANGE_SENSOR_RANGE);
        if (TwoPlaneDeterministic* strategy = set.getTwoPlaneDeterministic())
            strategy->setTestUnbalance(OUT_OF_RANGE_TEST_UNBALANCE);
        if (SinglePlaneDeterministic* strategy = set.getSinglePlaneDeterministic())
            strategy->setTestUnbalance(OUT_OF_RANGE_TEST_UNBALANCE);
    }
    return set;
}

// An unknown number falls back to the active set; at() throws if that is missing too.
Set BalancingModel::storedSet(int number) const {
    const auto stored = m_sets.find(number);
    return stored != m_sets.end() ? stored->second : m_sets.at(m_activeSet);
}

// Ascending by number, each narrowed to 8 bits.
common_types::StoredSets BalancingModel::storedSetNumbers() const {
    common_types::StoredSets numbers;
    for (const auto& stored : m_sets)
        numbers.append(uint8_t(stored.first));
    return numbers;
}

// Only the reported copy changes under out-of-range; transitions keep using the real state.
ModuleState BalancingModel::moduleState() const {
    ModuleState state = m_moduleState;
    if (hasFault(m_faults, BalancingFault::OutOfRange))
        state.setState(OUT_OF_RANGE_MODULE_STATE);
    return state;
}

// Timestamp 1 of zero means no run has ended; otherwise timestamp 2 is refreshed to the current
// clock on every read, while timestamp 1 stays at the run's end.
auto_balancing::StrategyStat BalancingModel::lastStatistics() const {
    auto_balancing::StrategyStat statistics = m_statistics;
    if (statistics.getTimestamp1() != 0)
        statistics.setTimestamp2(quint32(m_clock.currentSeconds()));
    return statistics;
}

BalancingAdditionalIdentificationData BalancingModel::additionalIdentification() const {
    return BalancingDefaults::additionalIdentification(m_profile.unitId(), m_planes);
}

// Sent to one session, and only when the profile asks for it.
void BalancingModel::sendAdditionalIdentification(ClientSession& session) {
    if (!m_profile.withAdditionalIdentification)
        return;
    communication::balancing::BalancingAdditionalIdentificationMessage indication;
    setupIndication(indication, additionalIdentification());
    m_channel.sendTcp(session, indication);
}

void BalancingModel::sendModuleState(ClientSession& session) {
    communication::balancing::ModuleStateMessage indication;
    setupIndication(indication, moduleState());
    m_channel.sendTcp(session, indication);
}

// catchUp() does the stepping; updateTicking() stops the timer once nothing moves.
void BalancingModel::onTick() {
    catchUp();
    updateTicking();
}

// Steps the physics over the real time since the last step, times the time scale.
void BalancingModel::catchUp() {
    if (!m_realTime.isValid())
        return;
    const qint64 now = m_realTime.elapsed();
    const qint64 elapsed = now - m_lastRealMs;
    m_lastRealMs = now;
    if (m_timeScale > 0 && elapsed > 0)
        advance(int(std::min<double>(double(elapsed) * m_timeScale, std::numeric_limits<int>::max())));
}

// Motors turn first, then the spindle sees the manual weights plus the head's new compensation,
// then the follower and the run act. A frozen head ends a run as SenderFault ahead of a stored run
// error, which ends it as Failed; only otherwise does the run step itself. Sender state is
// indicated for each of the unit's planes whose moving status changed in this step, before any
// end-of-run messages.
void BalancingModel::step(double seconds) {
    const std::array<bool, 2> wasMoving = {m_head.isMoving(0), m_head.isMoving(1)};
    m_head.step(seconds);
    std::array<SpindleModel::Vector, SpindleModel::PLANES> compensations = m_manualWeights.corrections();
    for (int plane = 0; plane < SpindleModel::PLANES; ++plane)
        compensations[size_t(plane)] += m_head.compensations()[size_t(plane)];
    m_spindle.step(seconds, compensations);
    if (m_follower)
        m_follower->afterStep(seconds);
    Outcome outcome = Outcome::Running;
    if (m_run && m_head.isFrozen())
        outcome = Outcome::SenderFault;
    else if (m_run && m_runError)
        outcome = Outcome::Failed;
    else if (m_run)
        outcome = m_run->step(seconds, m_spindle, m_head);
    for (int plane = 0; plane < m_planes; ++plane) {
        if (m_head.isMoving(plane) != wasMoving[size_t(plane)])
            indicateSenderState(plane);
    }
    if (outcome != Outcome::Running)
        endRun(outcome);
}

// Without ticks nothing is lost: the next read catches up over the idle time in one step.
void BalancingModel::updateTicking() {
    const bool ticking = m_realTime.isValid() && m_timeScale > 0 && needsTicks();
    if (ticking && !m_ticker.isActive())
        m_ticker.start();
    else if (!ticking && m_ticker.isActive())
        m_ticker.stop();
}

bool BalancingModel::needsTicks() const {
    return m_run || m_head.isMoving(0) || m_head.isMoving(1) || (m_follower && m_follower->needsTicks());
}

// Status follows the unbalance rate, and diagnosis streams only in sender diagnosis. Rate 0
// disables a stream; otherwise the period is 1000 / rate in whole milliseconds with the 20 ms
// floor, so rate 25 gives 40 ms and rate 3 gives 333 ms.
int BalancingModel::streamPeriodMs(Stream stream) const {
    quint8 rate = 0;
    switch (stream) {
    case XY_STREAM:
        rate = m_moduleParameters.getDatarateXY();
        break;
    case UNBALANCE_STREAM:
    case STATUS_STREAM:
        rate = m_moduleParameters.getDatarateUnbalance();
        break;
    case RPM_STREAM:
        rate = m_moduleParameters.getDatarateRotationSpeed();
        break;
    case DIAGNOSIS_STREAM:
        if (m_moduleState.getState() == ModuleState::SENDER_DIAGNOSIS)
            rate = m_moduleParameters.getDatarateDiagnosis();
        break;
    case STREAM_COUNT:
        break;
    }
    return rate == 0 ? 0 : std::max(1000 / rate, SHORTEST_STREAM_PERIOD_MS);
}

// Each send builds a new message, and each record getter catches up itself.
void BalancingModel::sendStream(Stream stream, const Send& send) {
    using namespace communication::balancing;
    const auto sendRecord = [&send](auto message, const auto& record) {
        setupIndication(message, record);
        send(message);
    };
    switch (stream) {
    case XY_STREAM:
        return sendRecord(XYValuesMessage(), xyValues());
    case UNBALANCE_STREAM:
        return sendRecord(UnbalanceMessage(), unbalance());
    case STATUS_STREAM:
        return sendRecord(StatusMessage(), status());
    case RPM_STREAM:
        return sendRecord(RPMMessage(), rpm());
    case DIAGNOSIS_STREAM:
        return sendRecord(DiagnosisValuesMessage(), diagnosisValues());
    case STREAM_COUNT:
        break;
    }
}

// Idle goes to states 1 to 5 and every state back to idle; a command for the current state applies its
// sub-parameters when they are of the state's kind.
bool BalancingModel::applyModuleState(const ModuleState& requested, const char** reason, bool* abortRun) {
    const quint8 current = m_moduleState.getState();
    const quint8 target = requested.getState();
    const ModuleStateSubParameters& subParameters = requested.getSubParameters();
    const bool ownKind =
        subParameterKindOf(target) != 0 && subParameters.kind() == subParameterKindOf(target);
    const AutomaticBalancingParameters* automatic = subParameters.get<AutomaticBalancingParameters>();
    const bool startsRun =
        target == ModuleState::AUTOMATIC_BALANCING && automatic && automatic->getStartFlag();
    if (current == ModuleState::MANUAL_BALANCING && target != current && m_follower) {
        if (const char* refusal = m_follower->leaveRefusal()) {
            *reason = refusal;
            return false;
        }
    }
    if (current == ModuleState::MANUAL_BALANCING && target != current)
        m_spindle.setRunning(true);
    if (target == ModuleState::IDLE) {
        *abortRun = m_run != nullptr;
        m_moduleState.setState(ModuleState::IDLE);
        m_moduleState.getSubParameters().clear();
        if (*abortRun)
            m_moduleState.setFinalizeReason(ModuleState::ABORTED);
        return true;
    }
    if (target != current && (current != ModuleState::IDLE || target > ModuleState::TEST)) {
        *reason = "no such state change";
        return false;
    }
    if (target != current && hasFault(m_faults, BalancingFault::SenderFault) &&
        target <= ModuleState::SENDER_DIAGNOSIS) {
        *reason = "the sender has a fault";
        return false;
    }
    // On a one-plane unit an independent set for plane 2 gives 0b10 & 0b01 = 0 and is refused.
    if (startsRun && !m_run && planesOfActiveSet() == 0) {
        *reason = "the active set balances no plane of this unit";
        return false;
    }
    if (target != current) {
        m_moduleState.setState(target);
        m_moduleState.setFinalizeReason(ModuleState::NONE);
        m_moduleState.getSubParameters().clear();
    }
    m_moduleState.setActivePlane(requested.getActivePlane());
    if (!ownKind)
        return true;
    m_moduleState.getSubParameters() = subParameters;
    // Manual control runs its sender command on every accepted request, repeats included, so one
    // state can carry several moves.
    if (const ManualControlParameters* manual = subParameters.get<ManualControlParameters>())
        runSenderCommand(*manual->getSenderParameters());
    // A start flag during an active run starts no second run.
    if (startsRun && !m_run)
        beginRun();
    return true;
}

// Planes the unit lacks are ignored. Angles arrive in hundredths of a degree; commands other than
// move, init and amplifier off do nothing. Sender state is indicated only when the plane's moving
// status changes.
void BalancingModel::runSenderCommand(const SenderParameters& command) {
    const int plane = command.getPlane();
    if (plane >= m_planes)
        return;
    const bool wasMoving = m_head.isMoving(plane);
    switch (command.getSenderCommand()) {
    case SenderParameters::MOVE_MOTORS_TO_ANGLE:
        m_head.moveTo(plane, 0, command.getAngleMotor1() / 100.0,
                      headDirection(command.getMotor1Direction()));
        m_head.moveTo(plane, 1, command.getAngleMotor2() / 100.0,
                      headDirection(command.getMotor2Direction()));
        break;
    case SenderParameters::INIT:
        m_head.returnToNeutral(plane);
        break;
    case SenderParameters::POWER_AMPLIFIER_OFF:
        m_head.stop(plane);
        break;
    default:
        break;
    }
    if (m_head.isMoving(plane) != wasMoving)
        indicateSenderState(plane);
}

// Clears the statistics, flags and domain errors the last run left. Each balanced plane takes its
// sensor's turn-off threshold, or a default sensor's, and records its rounded start unbalance and
// motor positions; planes not balanced keep threshold 0.
void BalancingModel::beginRun() {
    const unsigned planes = planesOfActiveSet();
    std::array<double, 2> thresholds = {0, 0};
    m_runStatistics = auto_balancing::StrategyStat();
    m_runFlags = {0, 0};
    m_domainErrors = 0;
    for (int plane = 0; plane < BalancingHeadModel::PLANES; ++plane) {
        if (!((planes >> plane) & 1u))
            continue;
        const UnbalanceSensor* sensor = sensorOfActiveSet(plane);
        thresholds[size_t(plane)] =
            sensor ? sensor->getTurnOffThreshold() : UnbalanceSensor().getTurnOffThreshold();
        const int unbalance = int(std::lround(m_spindle.filteredUnbalance(plane)));
        auto_balancing::AngleSensorPositionsStat start;
        start.setMotor1Position(m_head.position(plane, 0));
        start.setMotor2Position(m_head.position(plane, 1));
        if (plane == 0) {
            m_runStatistics.setStartUnbalanceAbsoluteValuePlane1(unbalance);
            m_runStatistics.setStartPositionsAngleSensorPlane1(start);
        } else {
            m_runStatistics.setStartUnbalanceAbsoluteValuePlane2(unbalance);
            m_runStatistics.setStartPositionsAngleSensorPlane2(start);
        }
    }
    m_run = std::make_unique<AutomaticBalancingRun>(planes, thresholds, maxBalancingTimeOfActiveSet());
    if (m_runStartLog.admit(getLogger(), log4cxx::Level::getInfo()))
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                            "unit %s starts automatic balancing with set %d",
                                            m_profile.name.toUtf8().constData(), m_activeSet);
}

// Taking the run out first makes repeated calls do nothing and lets the broadcasts below see no
// active run. Success and Aborted map to their finalize reasons and every other outcome to ERROR;
// termination from the strategy is marked for all but success and abort.
void BalancingModel::endRun(Outcome outcome) {
    const std::unique_ptr<AutomaticBalancingRun> run = std::move(m_run);
    if (!run)
        return;
    const quint8 finalizeReason = outcome == Outcome::Success   ? ModuleState::SUCCESS
                                  : outcome == Outcome::Aborted ? ModuleState::ABORTED
                                                                : ModuleState::ERROR;
    // A reference, so the start values from beginRun() are completed rather than lost.
    auto_balancing::StrategyStat& statistics = m_runStatistics;
    const Set& set = m_sets.at(m_activeSet);
    statistics.setStrategy(set.getBalancingStrategy() == Set::STRATEGY_DETERMINISTIC
                               ? auto_balancing::StrategyStat::DETERMINISTIC
                               : auto_balancing::StrategyStat::MINIMIZATION);
    statistics.setRotationSpeed(int32_t(std::lround(m_spindle.rotationSpeed())));
    statistics.getFinalizeReason()->setTurnOffThresholdReached(outcome == Outcome::Success);
    statistics.getFinalizeReason()->setExternalTermination(outcome == Outcome::Aborted ? 1 : 0);
    statistics.getFinalizeReason()->setTerminationFromBalancingStrategy(
        outcome == Outcome::Success || outcome == Outcome::Aborted ? 0 : 1);
    statistics.getInProcess()->setBalancingTime(quint32(std::lround(run->elapsedSeconds() * 1000)));
    statistics.getInProcess()->setNumberOfCalculations(run->calculations());
    statistics.getInProcess()->setNumberOfPlaneChanges(0);
    statistics.getInProcess()->setNumberOfBalancingPulses(run->aims());
    for (int plane = 0; plane < BalancingHeadModel::PLANES; ++plane) {
        if (!run->balances(plane))
            continue;
        // Stops each balanced plane's motors wherever they are.
        m_head.stop(plane);
        quint32& flags = m_runFlags[size_t(plane)];
        if (outcome == Outcome::Success)
            flags |= bit(Status::TURN_OFF_THRESHOLD_REACHED);
        if (outcome == Outcome::TimeExceeded)
            flags |= bit(Status::BALANCING_TIME_EXCEEDED);
        // Weights-too-light on a plane sets that plane's domain error bit, shifted by the plane.
        if ((run->tooHeavyPlanes() >> plane) & 1u)
            m_domainErrors |= quint16(Status::WEIGHTS_TOO_LIGHT_PLANE1 << plane);
        if (outcome == Outcome::SenderFault && plane == 0)
            statistics.getFinalizeReason()->setBalancingHeadFailurePlane1(1);
        if (outcome == Outcome::SenderFault && plane == 1)
            statistics.getFinalizeReason()->setBalancingHeadFailurePlane2(1);
        // Records the error that failRun() stored.
        if (outcome == Outcome::Failed)
            markRunError(*m_runError, plane, *statistics.getFinalizeReason());
        const UnbalanceSensor* sensor = sensorOfActiveSet(plane);
        // -1 marks a set without a sensor for the plane.
        const int16_t threshold = sensor ? int16_t(sensor->getTurnOffThreshold()) : int16_t(-1);
        const int unbalance = int(std::lround(m_spindle.filteredUnbalance(plane)));
        auto_balancing::AngleSensorPositionsStat finalPositions;
        finalPositions.setMotor1Position(m_head.position(plane, 0));
        finalPositions.setMotor2Position(m_head.position(plane, 1));
        const SpindleModel::Vector compensation = m_head.compensation(plane);
        auto_balancing::CompensatoryWeightStat weight;
        // The weight's angle goes into [0, 360) degrees in hundredths, and its size into
        // thousandths of twice the capacity, so a compensation of 2 × capacity gives 1000 and none
        // gives 0. An angle that rounds to 36000 wraps to 0.
        const double angle = std::fmod(std::arg(compensation) * 180 / PI + 360, 360);
        weight.setCentralAngle(int32_t(std::lround(angle * 100)) % 36000);
        weight.setNormedAbsoluteValue(
            int32_t(std::lround(std::abs(compensation) / (2 * m_head.capacity()) * 1000)));
        if (plane == 0) {
            statistics.getSettings()->setTurnOffThresholdPlane1(threshold);
            statistics.setFinalUnbalanceAbsoluteValuePlane1(unbalance);
            statistics.setFinalPositionsAngleSensorPlane1(finalPositions);
            statistics.setCompensatoryWeightPlane1(weight);
        } else {
            statistics.getSettings()->setTurnOffThresholdPlane2(threshold);
            statistics.setFinalUnbalanceAbsoluteValuePlane2(unbalance);
            statistics.setFinalPositionsAngleSensorPlane2(finalPositions);
            statistics.setCompensatoryWeightPlane2(weight);
        }
    }
    // The stored error is cleared only by a Failed run.
    if (outcome == Outcome::Failed)
        m_runError.reset();
    // Both timestamps mark the end; lastStatistics() later refreshes the second on each read.
    const quint32 now = quint32(m_clock.currentSeconds());
    statistics.setTimestamp1(now);
    statistics.setTimestamp2(now);
    m_statistics = statistics;

    m_moduleState.setState(ModuleState::IDLE);
    m_moduleState.setFinalizeReason(finalizeReason);
    m_moduleState.getSubParameters().clear();
    if (m_runEndLog.admit(getLogger(), log4cxx::Level::getInfo()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getInfo(), "unit %s ends automatic balancing: %s",
            m_profile.name.toUtf8().constData(), ModuleState::finalizeReasonToString(finalizeReason));

    // Clients receive the new state, then the sender state of each balanced plane, then the
    // statistics.
    communication::balancing::ModuleStateMessage state;
    setupIndication(state, moduleState());
    m_channel.sendTcpToAll(state);
    for (int plane = 0; plane < m_planes; ++plane) {
        if (run->balances(plane))
            indicateSenderState(plane);
    }
    communication::balancing::StatsMessage stats;
    setupIndication(stats, lastStatistics());
    m_channel.sendTcpToAll(stats);
}

// Dependent balancing takes both planes, independent the planes its planes mode names; only planes the
// unit has.
unsigned BalancingModel::planesOfActiveSet() const {
    const Set& set = m_sets.at(m_activeSet);
    unsigned planes = 0b11;
    if (set.getBalancingMode() == Set::MODE_TWO_PLANE_INDEPENDENT)
        planes = set.getIndependentPlanesMode() == 0   ? 0b01
                 : set.getIndependentPlanesMode() == 1 ? 0b10
                                                       : 0b11;
    return planes & ((1u << m_planes) - 1);
}

// Checked in this order: the two-plane records count only for a dependent set and the
// deterministic ones only for the deterministic strategy, while the single-plane minimization
// record is taken whenever present. With none matching, a default two-plane deterministic record's
// time is used.
double BalancingModel::maxBalancingTimeOfActiveSet() const {
    const Set& set = m_sets.at(m_activeSet);
    if (const TwoPlaneDeterministic* strategy = set.getTwoPlaneDeterministic();
        strategy && set.getBalancingMode() == Set::MODE_TWO_PLANE_DEPENDENT &&
        set.getBalancingStrategy() == Set::STRATEGY_DETERMINISTIC)
        return strategy->getMaxBalancingTime();
    if (const SinglePlaneDeterministic* strategy = set.getSinglePlaneDeterministic();
        strategy && set.getBalancingStrategy() == Set::STRATEGY_DETERMINISTIC)
        return strategy->getMaxBalancingTime();
    if (const TwoPlaneMinimization* strategy = set.getTwoPlaneMinimization();
        strategy && set.getBalancingMode() == Set::MODE_TWO_PLANE_DEPENDENT)
        return strategy->getMaxBalancingTime();
    if (const SinglePlaneMinimization* strategy = set.getSinglePlaneMinimization())
        return strategy->getMaxBalancingTime();
    return TwoPlaneDeterministic().getMaxBalancingTime();
}

// Plane 0 gets sensor 1 and any other plane sensor 2; either may be null.
const UnbalanceSensor* BalancingModel::sensorOfActiveSet(int plane) const {
    const Set& set = m_sets.at(m_activeSet);
    return plane == 0 ? set.getUnbalanceSensor1() : set.getUnbalanceSensor2();
}

// The plane's flag word: limits from the active set's sensors, the faults, what the last run left, and
// the group bits consistent with them.
quint32 BalancingModel::planeFlags(int plane) {
    if (plane >= m_planes)
        return 0;
    quint32 flags = m_runFlags[size_t(plane)];
    const auto set = [&flags](Status::PlaneFlag flag, bool on) {
        if (on)
            flags |= bit(flag);
    };
    const bool sensorFailed = plane == 1 && hasFault(m_faults, BalancingFault::SensorFailure);
    set(Status::UNBALANCE_SENSOR_FAILURE, sensorFailed);
    if (const UnbalanceSensor* sensor = sensorOfActiveSet(plane); sensor && !sensorFailed) {
        const double unbalance = m_spindle.filteredUnbalance(plane);
        set(Status::UNBALANCE_LIMIT1_EXCEEDED, unbalance > sensor->getLimit1());
        set(Status::UNBALANCE_LIMIT2_EXCEEDED, unbalance > sensor->getLimit2());
    }
    if (const SpeedSensor* sensor = m_sets.at(m_activeSet).getRotationSpeedSensor()) {
        set(Status::ROTATION_SPEED_LIMIT1_EXCEEDED, m_spindle.rotationSpeed() > sensor->getLimit1());
        set(Status::ROTATION_SPEED_LIMIT2_EXCEEDED, m_spindle.rotationSpeed() > sensor->getLimit2());
    }
    set(Status::ROTATION_SPEED_UNSTABLE, hasFault(m_faults, BalancingFault::UnstableSpeed));
    set(Status::UNBALANCE_GROUP_ERROR, flags & UNBALANCE_GROUP);
    set(Status::ROTATION_SPEED_GROUP_ERROR, flags & ROTATION_SPEED_GROUP);
    set(Status::BALANCING_HEAD_GROUP_ERROR, hasFault(m_faults, BalancingFault::SenderFault));
    set(Status::BALANCING_DOMAIN_GROUP_ERROR,
        (flags & DOMAIN_GROUP) != 0 || (m_domainErrors & (PLANE1_DOMAIN_ERRORS << plane)) != 0);
    return flags;
}

void BalancingModel::indicateSenderState(int plane) {
    communication::balancing::SenderStateMessage indication;
    setupIndication(indication, senderState(plane));
    m_channel.sendTcpToAll(indication);
}

void BalancingModel::indicateActiveSet() {
    communication::balancing::SetMessage indication;
    setupIndication(indication, activeSet());
    m_channel.sendTcpToAll(indication);
}

// A frozen head stops turning and ignores moves, and step() then ends any run as SenderFault.
void BalancingModel::applyFaultsToModels() {
    m_head.setFrozen(hasFault(m_faults, BalancingFault::SenderFault));
    m_spindle.setSpeedUnstable(hasFault(m_faults, BalancingFault::UnstableSpeed));
}

// Created once on first use and shared by all instances.
log4cxx::LoggerPtr BalancingModel::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Simulator.BalancingModel");
    return logger;
}

} // namespace quorix::Simulator
